// The node base of the core's widgets and popups: whatever it registered on the message bus with
// itself as target is dropped the moment it leaves the running scene, so a node that is gone (or
// merely taken off the scene) never hears another message.
//
// The hooks are the node events themselves: onEnter and onExit (the engine's), and onCleanup. An
// override of onExit calls BaseNode::onExit() first; that drops the bus listeners before anything
// else runs, so the override no longer hears the bus.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace core {

class BaseNode : public engine::Node {
 public:
  static std::shared_ptr<BaseNode> create() { return engine::createNode<BaseNode>(); }
  // A node that registered listeners but never ran (so never exited) drops them here.
  ~BaseNode() override;

  void onEnter() override;
  void onExit() override;
  // Runs onCleanup, then the engine's cleanup of actions, listeners and children.
  void cleanup() override;

 protected:
  // Called once when the node is cleaned up (removed for good, or its scene replaced).
  virtual void onCleanup() {}

 private:
  bool cleaned_ = false;
};

// Removes every bus listener whose target is the node (under its own or its most derived address).
void dropListeners(const engine::Node* node);

}  // namespace core
