// The base of every interactive piece of a screen: a node that hears touches on its content
// rectangle and turns them into pressed / moved / released / cancelled events and a click. A click
// is a release inside the widget; a release outside (or a touch the system cancels) is a
// cancellation. Widgets are found by name in a tree (see LayoutReader::seekWidgetByName).
//
// Widgets pass their opacity and colour on to their children, so a whole panel fades as one.
// Touch is off by default for passive widgets (images, texts, panels) and on for buttons and
// fields. A touch-enabled widget swallows by default, so what lies below does not hear a touch the
// widget took; turn swallowing off to let both hear it. Inside a scrolling container a widget lets
// the container hear its touches too, so dragging across a button still scrolls the list (and
// the button then gets a cancellation instead of a click).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class TouchListener;
}

namespace engine::ui {

class Widget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchCallback = std::function<void(Widget*, TouchEventType)>;
  using ClickCallback = std::function<void(Widget*)>;

  static std::shared_ptr<Widget> create() { return createNode<Widget>(); }
  Widget();
  ~Widget() override;
  bool init() override;

  // Hears touches at all (off: touches fall through to whatever is below).
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const;
  // A disabled widget hears nothing and (for those that have one) shows its disabled look.
  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // The look of a widget that can be used (false shows the disabled look without changing events).
  virtual void setBright(bool on);
  bool isBright() const { return bright_; }
  // True while a finger holds the widget and is inside it.
  bool isHighlighted() const { return highlighted_; }

  // Began (pressed), Moved, Ended (released inside; a click follows), Canceled (released outside
  // or cancelled). One callback per widget; setting another replaces it.
  void addTouchEventListener(TouchCallback cb) { touchCb_ = std::move(cb); }
  void addClickEventListener(ClickCallback cb) { clickCb_ = std::move(cb); }

  // Whether a design-space point falls on the widget's content rectangle and inside every
  // clipping ancestor (so a button scrolled out of a list's view cannot be tapped or released on).
  virtual bool hitTest(Vec2 world) const;

  // Containers that take over drags of their descendants' touches (scroll views) say so; touches
  // of widgets inside them are then not swallowed, so the container hears them as well.
  virtual bool interceptsChildTouches() const { return false; }
  // Every touch event of a descendant (the sender), told to each widget above it, nearest first.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
    (void)type, (void)sender, (void)touch;
  }
  // Turns off the highlight of a touch in progress so its release is a cancellation, not a click
  // (a container that started scrolling steals the touch this way).
  void cancelCurrentTouch();

  // Feeds a touch as the dispatcher would; tests and containers use it.
  bool onTouchBegan(const Touch& t);
  void onTouchMoved(const Touch& t);
  void onTouchEnded(const Touch& t);
  void onTouchCancelled(const Touch& t);

  void setContentSize(const Size& s) override;
  void onEnter() override;
  void onExit() override;

 protected:
  // Hooks for subclasses: the look follows these.
  virtual void onSizeChanged() {}
  virtual void onPressStateChanged() {}
  virtual void onEnabledChanged() {}
  // Subclasses that handle their own touches (scroll views) override these; the base reports
  // events to the callbacks.
  virtual bool handleTouchBegan(const Touch& t);
  virtual void handleTouchMoved(const Touch& t);
  virtual void handleTouchEnded(const Touch& t);
  virtual void handleTouchCancelled(const Touch& t);
  void setHighlighted(bool on);
  void report(TouchEventType type);
  void propagate(TouchEventType type, const Touch& t);
  void stopTracking();

 private:
  std::shared_ptr<TouchListener> listener_;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool stolen_ = false;
  TouchCallback touchCb_;
  ClickCallback clickCb_;
};

}  // namespace engine::ui
