#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"

namespace engine::ui {

namespace {
// Past an end, the content follows the finger at this fraction.
constexpr float kOverscrollResistance = 0.5f;
// Velocity kept per second of gliding.
constexpr float kGlideKeptPerSecond = 0.05f;
constexpr float kStopSpeed = 10.f;
// Fraction of the distance back to the edge covered per second when springing back.
constexpr float kSpringRate = 12.f;
// Only the last moves before the release make the flick's speed.
constexpr double kFlickWindowMs = 100.0;
}  // namespace

bool ScrollView::init() {
  if (!Layout::init()) return false;
  setClippingEnabled(true);
  setTouchEnabled(true);
  inner_ = Layout::create();
  inner_->setAnchorPoint({0.f, 0.f});
  addChild(inner_);
  return true;
}

Vec2 ScrollView::axisMask() const {
  switch (direction_) {
    case Direction::Vertical: return {0.f, 1.f};
    case Direction::Horizontal: return {1.f, 0.f};
    case Direction::Both: return {1.f, 1.f};
    case Direction::None: break;
  }
  return {0.f, 0.f};
}

Vec2 ScrollView::getMinContentOffset() const {
  const Size& v = getContentSize();
  const Size& s = inner_->getContentSize();
  return {std::min(0.f, v.width - s.width), std::min(0.f, v.height - s.height)};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
  Vec2 lo = getMinContentOffset();
  return {std::clamp(o.x, lo.x, 0.f), std::clamp(o.y, lo.y, 0.f)};
}

void ScrollView::setInnerContainerSize(const Size& s) {
  const Size& v = getContentSize();
  float oldTop = inner_->getPositionY() + inner_->getContentSize().height;
  Size size(std::max(s.width, v.width), std::max(s.height, v.height));
  inner_->setContentSize(size);
  // Keep the top edge in place, so growing a list downwards does not move what is shown.
  placeInner(clampOffset({inner_->getPositionX(), oldTop - size.height}));
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  if (!inner_) return;
  const Size& v = getContentSize();
  const Size& s = inner_->getContentSize();
  if (s.width < v.width || s.height < v.height) {
    setInnerContainerSize(s);
  } else {
    placeInner(clampOffset(inner_->getPosition()));
  }
}

void ScrollView::placeInner(Vec2 offset) {
  if (inner_->getPosition() == offset) return;
  inner_->setPosition(offset);
  onOffsetChanged();
  emit(EventType::Scrolling);
}

void ScrollView::setContentOffset(Vec2 offset) { placeInner(clampOffset(offset)); }

void ScrollView::jumpToTop() {
  stopScrolling();
  setContentOffset({getContentOffset().x, getMinContentOffset().y});
}
void ScrollView::jumpToBottom() {
  stopScrolling();
  setContentOffset({getContentOffset().x, 0.f});
}
void ScrollView::jumpToLeft() {
  stopScrolling();
  setContentOffset({0.f, getContentOffset().y});
}
void ScrollView::jumpToRight() {
  stopScrolling();
  setContentOffset({getMinContentOffset().x, getContentOffset().y});
}

void ScrollView::emit(EventType e) {
  if (!eventCb_) return;
  auto cb = eventCb_;
  cb(this, e);
}

void ScrollView::stopScrolling() {
  if (!moving_) return;
  moving_ = false;
  velocity_ = {};
  unscheduleUpdate();
}

// --- touches ---------------------------------------------------------------------------------

void ScrollView::beginTouch(const Touch& t) {
  // A press noted for an earlier touch that never reached this view is not this touch's.
  if (!(pressedAt_ == t.start)) pressed_.reset();
  stopScrolling();
  touching_ = true;
  dragging_ = false;
  start_ = last_ = t.location;
  samples_.clear();
}

void ScrollView::moveTouch(const Touch& t) {
  if (!touching_ || direction_ == Direction::None) return;
  Vec2 m = axisMask();
  Vec2 delta = t.location - last_;
  last_ = t.location;
  if (!dragging_) {
    // Movement in any direction counts: a press that wandered off up or down is no tap on the
    // button under it any more, even where the view scrolls sideways only.
    Vec2 total = t.location - start_;
    if (total.length() < kDragThreshold) return;
    dragging_ = true;
    if (auto p = pressed_.lock()) static_cast<Widget*>(p.get())->cancelCurrentTouch();
    pressed_.reset();
    cancelCurrentTouch();
    emit(EventType::DragBegan);
  }
  delta = {delta.x * m.x, delta.y * m.y};
  double now = clock().processMs();
  samples_.push_back({delta, now});
  while (!samples_.empty() && now - samples_.front().ms > kFlickWindowMs) samples_.erase(samples_.begin());
  Vec2 cur = getContentOffset();
  Vec2 lo = getMinContentOffset();
  Vec2 next = cur + delta;
  if (bounce_) {
    // Past an end the content lags behind the finger.
    auto resist = [](float c, float n, float low) {
      if (n > 0.f || n < low) return c + (n - c) * kOverscrollResistance;
      return n;
    };
    next = {resist(cur.x, next.x, lo.x), resist(cur.y, next.y, lo.y)};
  } else {
    next = clampOffset(next);
  }
  placeInner(next);
}

void ScrollView::endTouch(bool cancelled) {
  pressed_.reset();
  if (!touching_) return;
  touching_ = false;
  bool wasDragging = dragging_;
  dragging_ = false;
  velocity_ = {};
  if (wasDragging) {
    if (!cancelled && inertia_ && samples_.size() >= 2) {
      Vec2 sum;
      for (auto& s : samples_) sum += s.delta;
      double span = samples_.back().ms - samples_.front().ms;
      // The first sample's own time is the frame before its move.
      span += span / static_cast<double>(samples_.size() - 1);
      if (span > 0.0) velocity_ = sum * static_cast<float>(1000.0 / span);
    }
    emit(EventType::DragEnded);
  }
  samples_.clear();
  startMoving();
}

void ScrollView::startMoving() {
  Vec2 o = getContentOffset();
  bool outside = !(clampOffset(o) == o);
  if (!outside && velocity_.length() < kStopSpeed) {
    velocity_ = {};
    return;
  }
  moving_ = true;
  scheduleUpdate([this](float dt) { stepMotion(dt); });
}

void ScrollView::stepMotion(float dt) {
  auto hold = weak_from_this().lock();
  Vec2 o = getContentOffset();
  Vec2 inside = clampOffset(o);
  bool outside = !(inside == o);
  if (outside && bounce_) {
    // Spring back to the nearest end.
    float k = std::min(1.f, kSpringRate * dt);
    Vec2 next = o + (inside - o) * k;
    if ((next - inside).length() < 0.5f) next = inside;
    velocity_ = {};
    placeInner(next);
    if (next == inside) {
      stopScrolling();
      emit(EventType::ScrollStopped);
    }
    return;
  }
  Vec2 next = o + velocity_ * dt;
  velocity_ = velocity_ * std::pow(kGlideKeptPerSecond, dt);
  Vec2 clamped = clampOffset(next);
  if (!(clamped == next)) {
    if (bounce_) {
      // Running past an end: brake hard, then spring back.
      velocity_ = velocity_ * 0.5f;
    } else {
      next = clamped;
      velocity_ = {};
    }
  }
  placeInner(next);
  if (velocity_.length() < kStopSpeed && clampOffset(next) == next) {
    stopScrolling();
    emit(EventType::ScrollStopped);
  }
}

bool ScrollView::handleTouchBegan(const Touch& t) {
  beginTouch(t);
  return Widget::handleTouchBegan(t);
}

void ScrollView::handleTouchMoved(const Touch& t) {
  moveTouch(t);
  Widget::handleTouchMoved(t);
}

void ScrollView::handleTouchEnded(const Touch& t) {
  endTouch(false);
  Widget::handleTouchEnded(t);
}

void ScrollView::handleTouchCancelled(const Touch& t) {
  endTouch(true);
  Widget::handleTouchCancelled(t);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  // The scrolling itself follows this view's own hold on the touch (it hears every touch of its
  // descendants too); here it only learns whom to cancel when a drag starts. The descendant is
  // asked first, so its press arrives before this view's own.
  if (type != TouchEventType::Began) return;
  pressed_ = sender->weak_from_this();
  pressedAt_ = touch.start;
}

}  // namespace engine::ui
