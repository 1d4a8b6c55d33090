// What a node does with touches. Attach it with Node::addTouchListener; it lives as long as the node
// is not cleaned up and hears touches only while the node is running and visible.
//
// A touch is offered on press to the listeners top-most first (the reverse of drawing order). With
// hit testing on (the default), only listeners whose node's content rectangle holds the point are
// asked, and never outside a clipping ancestor. A listener claims the touch by returning true from onTouchBegan and then hears its moves,
// end or cancellation; a claiming listener that swallows stops the offer going further down.
#pragma once

#include <functional>
#include <memory>

#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchListener {
 public:
  static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }
  void setHitTest(bool on) { hitTest_ = on; }
  bool isHitTest() const { return hitTest_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  Node* getNode() const { return node_; }

 private:
  friend class Node;
  friend class TouchDispatcher;
  Node* node_ = nullptr;
  bool removed_ = false;
  bool swallow_ = false;
  bool hitTest_ = true;
  bool enabled_ = true;
};

}  // namespace engine
