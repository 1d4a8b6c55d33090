// A window onto an inner container larger than itself: the player drags to move the container
// vertically, horizontally or both; with inertia a flick keeps it gliding, with bounce it may be
// pulled past its ends and springs back. Children go into getInnerContainer(). Clipping is on by
// default (children outside the view are neither drawn nor touchable).
//
// The content offset is the inner container's position in the view: (0, 0) shows its bottom-left
// corner at the view's bottom-left, and offsets run from getMinContentOffset() (negative, the far
// end) to (0, 0). A new view shows the container's top-left corner. Touches on buttons inside the
// view still scroll it once they move far enough; the button then gets a cancellation, not a click.
// Gliding and springing back run on the view's own frame callback (scheduleUpdate), so subclasses
// should not take it for themselves.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
 public:
  enum class Direction { None, Vertical, Horizontal, Both };
  enum class EventType { Scrolling, DragBegan, DragEnded, ScrollStopped };
  using EventCallback = std::function<void(ScrollView*, EventType)>;

  // How far a touch travels, in any direction, before it becomes a drag, in design units.
  static constexpr float kDragThreshold = 10.f;

  static std::shared_ptr<ScrollView> create() { return createNode<ScrollView>(); }
  bool init() override;

  virtual void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  Layout* getInnerContainer() const { return inner_.get(); }
  // At least the view's size on each axis. Keeps the content's top edge where it was.
  void setInnerContainerSize(const Size& s);
  const Size& getInnerContainerSize() const { return inner_->getContentSize(); }

  void setContentOffset(Vec2 offset);
  Vec2 getContentOffset() const { return inner_->getPosition(); }
  Vec2 getMinContentOffset() const;
  Vec2 getMaxContentOffset() const { return {0.f, 0.f}; }
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Stops any gliding or springing back.
  void stopScrolling();
  bool isDragging() const { return dragging_; }
  bool isScrolling() const { return moving_; }

  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }

  bool interceptsChildTouches() const override { return direction_ != Direction::None && isTouchEnabled(); }
  void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) override;

 protected:
  bool handleTouchBegan(const Touch& t) override;
  void handleTouchMoved(const Touch& t) override;
  void handleTouchEnded(const Touch& t) override;
  void handleTouchCancelled(const Touch& t) override;
  void onSizeChanged() override;
  // Runs after every change of the content offset (list views make and drop cells here).
  virtual void onOffsetChanged() {}
  void emit(EventType e);

 private:
  void beginTouch(const Touch& t);
  void moveTouch(const Touch& t);
  void endTouch(bool cancelled);
  void placeInner(Vec2 offset);
  Vec2 clampOffset(Vec2 o) const;
  Vec2 axisMask() const;
  void startMoving();
  void stepMotion(float dt);

  std::shared_ptr<Layout> inner_;
  Direction direction_ = Direction::Vertical;
  bool inertia_ = true;
  bool bounce_ = false;
  bool touching_ = false;
  bool dragging_ = false;
  bool moving_ = false;
  Vec2 start_, last_;
  Vec2 velocity_;
  struct Sample {
    Vec2 delta;
    double ms;
  };
  std::vector<Sample> samples_;
  // The descendant widget that took the same touch; a drag cancels its press.
  std::weak_ptr<Node> pressed_;
  Vec2 pressedAt_;
  EventCallback eventCb_;
};

}  // namespace engine::ui
