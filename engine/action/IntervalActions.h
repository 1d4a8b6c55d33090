// The timed changes of one node property: position (move, jump, Bezier curve), scale, rotation,
// opacity and colour, and the plain wait. Every "By" form is relative to the node's state when the
// action starts; every "To" form aims at an absolute value.
//
// Position actions move the node by the change of their path since their last step, never to an
// absolute point, so a per-frame move made to the same node in the same frames adds to theirs
// instead of being overwritten.
#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/scene/Geometry.h"

namespace engine {

// Offsets along a path from 0 (start) to 1; applied as differences between steps.
class PathAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  explicit PathAction(float d) : ActionInterval(d) {}
  // The offset from the start position at fraction t (offsetAt(0) is (0,0)).
  virtual Vec2 offsetAt(float t) const = 0;
  Vec2 applied_;
};

class MoveBy : public PathAction {
 public:
  static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
  MoveBy(float d, Vec2 delta) : PathAction(d), delta_(delta) {}

 protected:
  Vec2 offsetAt(float t) const override { return delta_ * t; }
  Vec2 delta_;
};

class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
  MoveTo(float d, Vec2 to) : MoveBy(d, {}), to_(to) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 to_;
};

class JumpBy : public PathAction {
 public:
  static std::shared_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
  JumpBy(float d, Vec2 delta, float height, int jumps)
      : PathAction(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  Vec2 offsetAt(float t) const override;
  Vec2 delta_;
  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
  JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 to_;
};

// A cubic Bezier curve from the start position through two control points to an end point.
struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Control and end points relative to the start position.
class BezierBy : public PathAction {
 public:
  static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& c);
  BezierBy(float d, const BezierConfig& c) : PathAction(d), config_(c) {}

 protected:
  Vec2 offsetAt(float t) const override;
  BezierConfig config_;
};

// Control and end points in the parent's space.
class BezierTo : public BezierBy {
 public:
  static std::shared_ptr<BezierTo> create(float duration, const BezierConfig& c);
  BezierTo(float d, const BezierConfig& c) : BezierBy(d, c), absolute_(c) {}
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

class ScaleTo : public ActionInterval {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
  static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy);
  ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1.f, startY_ = 1.f, endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(float duration, float s) { return create(duration, s, s); }
  static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy);
  ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* target) override;

 private:
  float byX_, byY_;
};

// Turns to an angle the short way round (degrees, clockwise positive).
class RotateTo : public ActionInterval {
 public:
  static std::shared_ptr<RotateTo> create(float duration, float degrees);
  RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float to_;
  float start_ = 0.f;
  float diff_ = 0.f;
};

class RotateBy : public RotateTo {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees);
  RotateBy(float d, float deg) : RotateTo(d, deg) {}
  void startWithTarget(Node* target) override;
};

class FadeTo : public ActionInterval {
 public:
  static std::shared_ptr<FadeTo> create(float duration, std::uint8_t opacity);
  FadeTo(float d, std::uint8_t o) : ActionInterval(d), to_(o) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  std::uint8_t to_;
  std::uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(float duration);
  explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(float duration);
  explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static std::shared_ptr<TintTo> create(float duration, Color3B colour);
  TintTo(float d, Color3B c) : ActionInterval(d), to_(c) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_;
  Color3B from_;
};

class DelayTime : public ActionInterval {
 public:
  static std::shared_ptr<DelayTime> create(float duration);
  explicit DelayTime(float d) : ActionInterval(d) {}
};

}  // namespace engine
