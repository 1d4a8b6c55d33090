#include "core/base/BaseLayer.h"

#include <any>

#include "core/base/BaseNode.h"
#include "core/manager/MessageManager.h"
#include "engine/app/Director.h"
#include "engine/module/ModuleLoader.h"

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

ENGINE_MODULE("core.base.BaseLayer", []() -> std::any {
  return static_cast<std::shared_ptr<BaseLayer> (*)()>(&BaseLayer::create);
});

}  // namespace core
