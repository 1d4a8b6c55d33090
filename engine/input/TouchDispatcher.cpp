/*
 * Follows one press at a time, kept in touch_ and down_; moves and releases with another id are
 * ignored, and a new press cancels the old one. A press numbers the scene's nodes, sorts the
 * eligible listeners into candidates_ and records a claim for each one that accepts. Moves and the
 * release then go to the claims alone, with no new hit test. Callbacks may add or remove
 * listeners, so each round works on a copied list and tests removed_ before a call.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/ErrorHook.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// A node shown only inside a clipping ancestor (a list item scrolled away) is not touched outside it.
bool insideClipping(const Node* node, Vec2 world) {
  // Starts at the parent because the node's own rectangle is the hit test's business. Nested
  // clipping ancestors must all contain the point.
  for (const Node* p = node->getParent(); p; p = p->getParent()) {
    if (!p->isClippingEnabled()) continue;
    const Size& s = p->getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(p->convertToNodeSpace(world))) return false;
  }
  return true;
}
}  // namespace

void TouchDispatcher::add(const std::shared_ptr<TouchListener>& l) {
  // Clears the mark that remove() leaves, so a listener can be attached again.
  l->removed_ = false;
  listeners_.push_back(l);
}

void TouchDispatcher::remove(const std::shared_ptr<TouchListener>& l) {
  // Marked, not erased: a dispatch in progress may hold it; every walk skips removed listeners.
  l->removed_ = true;
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
  // Dropping the claims as well means a removed listener hears neither the end nor a cancellation.
  claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.listener == l; }),
                claims_.end());
}

void TouchDispatcher::dispatch(const InputEvent& e, Node* scene) {
  using T = InputEvent::Type;
  if (e.type == T::TouchBegan) {
    if (down_) finish(touch_.id, true);  // a press without its release: end the old one first
    touch_ = Touch{e.touchId, e.position, e.position, e.position};
    down_ = true;
    // The press still counts as down without a scene; its later events simply find no claims.
    if (!scene) return;
    // Number the nodes in drawing order so the top-most is asked first.
    Node::beginTraversal();
    int order = 0;
    scene->visit(nullptr, Affine::identity(), Color4B(), false, false, order);
    candidates_.clear();
    for (auto& l : listeners_)
      if (!l->removed_ && l->enabled_ && l->node_ && l->node_->isRunning() && l->node_->visitOrder() > 0)
        candidates_.push_back(l);
    // Visit orders 3, 9, 9 become 9, 9, 3; the stable sort keeps listeners with equal orders in
    // the order they were added.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const auto& a, const auto& b) { return a->node_->visitOrder() > b->node_->visitOrder(); });
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      std::shared_ptr<TouchListener> l = candidates_[i];
      Node* node = l->node_;
      // Checked again here because a callback earlier in this loop may have removed or disabled
      // this listener or stopped its node.
      if (l->removed_ || !node || !node->isRunning() || !l->enabled_) continue;
      // Keeps the node alive if its own callback drops the last other reference to it.
      std::shared_ptr<Node> hold = node->weak_from_this().lock();
      if (l->hitTest_) {
        Vec2 p = node->convertToNodeSpace(touch_.location);
        const Size& s = node->getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(p)) continue;
      }
      if (!insideClipping(node, touch_.location)) continue;
      if (!l->onTouchBegan) continue;
      auto began = l->onTouchBegan;  // the callback may replace itself
      bool claimed = false;
      guarded("touch", [&] { claimed = began(touch_); });
      // A listener that removes itself while accepting gets no claim and swallows nothing, so the
      // offer goes on downwards.
      if (!claimed || l->removed_) continue;
      claims_.push_back(Claim{l, touch_.id});
      if (l->swallow_) break;
    }
    candidates_.clear();
    return;
  }
  if (!down_ || e.touchId != touch_.id) return;
  if (e.type == T::TouchMoved) {
    // previous must be taken before location changes: a move from (10,10) to (14,12) then gives a
    // delta of (4,2).
    touch_.previous = touch_.location;
    touch_.location = e.position;
    claimsScratch_ = claims_;
    for (auto& c : claimsScratch_) {
      if (c.listener->removed_ || c.touchId != touch_.id || !c.listener->onTouchMoved) continue;
      std::shared_ptr<Node> hold = c.listener->node_ ? c.listener->node_->weak_from_this().lock() : nullptr;
      auto cb = c.listener->onTouchMoved;
      guarded("touch", [&] { cb(touch_); });
    }
    claimsScratch_.clear();
  } else if (e.type == T::TouchEnded || e.type == T::TouchCancelled) {
    touch_.previous = touch_.location;
    touch_.location = e.position;
    finish(touch_.id, e.type == T::TouchCancelled);
  }
}

// The press is marked as over and its claims are taken out before any callback runs, so a callback
// that calls cancelAll() does not end the same touch twice.
void TouchDispatcher::finish(int touchId, bool cancelled) {
  down_ = false;
  claimsScratch_.clear();
  for (auto& c : claims_)
    if (c.touchId == touchId) claimsScratch_.push_back(c);
  claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touchId; }),
                claims_.end());
  for (auto& c : claimsScratch_) {
    if (c.listener->removed_) continue;
    auto& fn = cancelled ? c.listener->onTouchCancelled : c.listener->onTouchEnded;
    if (!fn) continue;
    std::shared_ptr<Node> hold = c.listener->node_ ? c.listener->node_->weak_from_this().lock() : nullptr;
    // fn refers to the listener's own slot, which the callback may overwrite while it runs; the
    // copy stays intact.
    auto cb = fn;
    guarded("touch", [&] { cb(touch_); });
  }
  claimsScratch_.clear();
}

void TouchDispatcher::cancelAll() {
  if (down_) finish(touch_.id, true);
}

void TouchDispatcher::clear() {
  // Marking comes first so that a walk holding copies skips these listeners. Unlike cancelAll(),
  // nothing is sent to them.
  for (auto& l : listeners_) l->removed_ = true;
  listeners_.clear();
  claims_.clear();
  candidates_.clear();
  down_ = false;
}

std::size_t TouchDispatcher::size() const { return listeners_.size(); }

TouchDispatcher& touchDispatcher() {
  static TouchDispatcher* d = new TouchDispatcher;  // outlives every node
  return *d;
}

}  // namespace engine
