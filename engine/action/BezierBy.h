// Moves a node along a cubic Bezier curve whose control and end points are relative to where the
// node starts.
#pragma once

#include <memory>

#include "engine/action/PathAction.h"

namespace engine {

// The two control points and the end point of a curve.
struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

class BezierBy : public PathAction {
 public:
  static std::shared_ptr<BezierBy> create(float duration, const BezierConfig& c);
  BezierBy(float d, const BezierConfig& c) : PathAction(d), config_(c) {}

 protected:
  Vec2 offsetAt(float t) const override;
  BezierConfig config_;
};

}  // namespace engine
