/*
 * Sizes the layer to the director's window and drops its bus listeners on exit, or in the
 * destructor if it never exited.
 */
#include "core/base/BaseLayer.h"

#include "core/base/BaseNode.h"
#include "core/manager/MessageManager.h"
#include "engine/app/Director.h"

namespace core {

BaseLayer::~BaseLayer() { message.removeMessageByTarget(this); }

bool BaseLayer::init() {
  setContentSize(engine::director().getWinSize());
  return true;
}

void BaseLayer::onEnter() { engine::Node::onEnter(); }

void BaseLayer::onExit() {
  dropListeners(this);
  engine::Node::onExit();
}


}  // namespace core
