#include "core/base/BaseNode.h"

#include <any>

#include "core/manager/MessageManager.h"
#include "engine/module/ModuleLoader.h"

namespace core {

void dropListeners(const engine::Node* node) {
  message.removeMessageByTarget(node);
  // A subclass listening under its own pointer (which differs from the base's when the node class
  // has more than one base) is dropped as well.
  const void* whole = dynamic_cast<const void*>(node);
  if (whole != static_cast<const void*>(node)) message.removeMessageByTarget(whole);
}

BaseNode::~BaseNode() { message.removeMessageByTarget(this); }

void BaseNode::onEnter() { engine::Node::onEnter(); }

void BaseNode::onExit() {
  dropListeners(this);
  engine::Node::onExit();
}

void BaseNode::cleanup() {
  // The engine may clean a subtree more than once (a removed node whose scene is replaced later);
  // the hook is meant to run once.
  if (!cleaned_) {
    cleaned_ = true;
    onCleanup();
  }
  engine::Node::cleanup();
}

ENGINE_MODULE("core.base.BaseNode", []() -> std::any {
  return static_cast<std::shared_ptr<BaseNode> (*)()>(&BaseNode::create);
});

}  // namespace core
