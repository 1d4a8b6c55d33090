#include "engine/ui/Widget.h"

#include <vector>

#include "engine/input/TouchListener.h"

namespace engine::ui {

Widget::Widget() = default;
Widget::~Widget() = default;

bool Widget::init() {
  setAnchorPoint({0.5f, 0.5f});
  // Fading or tinting a panel fades or tints everything on it.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  listener_ = TouchListener::create();
  // The widget tests hits itself, so clipping containers can hide parts of it.
  listener_->setHitTest(false);
  listener_->setSwallowTouches(true);
  listener_->setEnabled(touchEnabled_);
  listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
  listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
  listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
  listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
  addTouchListener(listener_);
  return true;
}

void Widget::onEnter() {
  // A widget cleaned up on removal and added again later must hear touches again.
  if (listener_ && !listener_->getNode()) addTouchListener(listener_);
  Node::onEnter();
}

void Widget::onExit() {
  // A widget taken off the screen mid-press (a list cell scrolled away and reused) must not click
  // when the finger lifts, and its press effects must be undone.
  stopTracking();
  Node::onExit();
}

void Widget::stopTracking() {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  // A press in progress ends as a cancellation, so press effects (a grown button) are undone.
  report(TouchEventType::Canceled);
}

void Widget::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (listener_) listener_->setEnabled(on);
  if (!on) stopTracking();
}

void Widget::setSwallowTouches(bool on) {
  swallow_ = on;
  if (listener_) listener_->setSwallowTouches(on);
}

bool Widget::isSwallowTouches() const { return swallow_; }

void Widget::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  bright_ = on;
  if (!on) stopTracking();
  onEnabledChanged();
}

void Widget::setBright(bool on) {
  if (bright_ == on) return;
  bright_ = on;
  onEnabledChanged();
}

void Widget::setContentSize(const Size& s) {
  Node::setContentSize(s);
  onSizeChanged();
}

bool Widget::hitTest(Vec2 world) const {
  Vec2 p = convertToNodeSpace(world);
  const Size& s = getContentSize();
  if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isClippingEnabled()) continue;
    const Size& ns = n->getContentSize();
    if (!Rect(0, 0, ns.width, ns.height).containsPoint(n->convertToNodeSpace(world))) return false;
  }
  return true;
}


void Widget::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  onPressStateChanged();
}

void Widget::report(TouchEventType type) {
  if (touchCb_) {
    auto cb = touchCb_;  // the callback may replace itself
    cb(this, type);
  }
}

void Widget::propagate(TouchEventType type, const Touch& t) {
  std::vector<std::shared_ptr<Node>> above;
  for (Node* n = getParent(); n; n = n->getParent())
    if (dynamic_cast<Widget*>(n)) above.push_back(n->shared_from_this());
  for (auto& n : above) static_cast<Widget*>(n.get())->interceptTouchEvent(type, this, t);
}

void Widget::cancelCurrentTouch() {
  if (!tracking_) return;
  stolen_ = true;
  setHighlighted(false);
}

bool Widget::onTouchBegan(const Touch& t) {
  if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !isRunning()) return false;
  if (!hitTest(t.location)) return false;
  bool inScroller = false;
  for (Node* n = getParent(); n && !inScroller; n = n->getParent())
    if (auto* w = dynamic_cast<Widget*>(n)) inScroller = w->interceptsChildTouches();
  // Read by the dispatcher once this returns.
  listener_->setSwallowTouches(swallow_ && !inScroller);
  return handleTouchBegan(t);
}

void Widget::onTouchMoved(const Touch& t) {
  if (!tracking_) return;
  handleTouchMoved(t);
}

void Widget::onTouchEnded(const Touch& t) {
  if (!tracking_) return;
  handleTouchEnded(t);
}

void Widget::onTouchCancelled(const Touch& t) {
  if (!tracking_) return;
  handleTouchCancelled(t);
}

bool Widget::handleTouchBegan(const Touch& t) {
  auto hold = weak_from_this().lock();
  tracking_ = true;
  stolen_ = false;
  setHighlighted(true);
  propagate(TouchEventType::Began, t);
  report(TouchEventType::Began);
  return true;
}

void Widget::handleTouchMoved(const Touch& t) {
  auto hold = weak_from_this().lock();
  propagate(TouchEventType::Moved, t);
  if (!tracking_) return;
  setHighlighted(!stolen_ && hitTest(t.location));
  report(TouchEventType::Moved);
}

void Widget::handleTouchEnded(const Touch& t) {
  auto hold = weak_from_this().lock();
  propagate(TouchEventType::Ended, t);
  if (!tracking_) return;
  tracking_ = false;
  bool inside = !stolen_ && enabled_ && hitTest(t.location);
  setHighlighted(false);
  if (inside) {
    report(TouchEventType::Ended);
    if (clickCb_ && enabled_) {
      auto cb = clickCb_;
      cb(this);
    }
  } else {
    report(TouchEventType::Canceled);
  }
}

void Widget::handleTouchCancelled(const Touch& t) {
  auto hold = weak_from_this().lock();
  propagate(TouchEventType::Canceled, t);
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  report(TouchEventType::Canceled);
}

}  // namespace engine::ui
