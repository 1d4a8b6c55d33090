/*
 * Evaluates the curve as an offset from the start, which PathAction turns into movement.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<BezierBy> BezierBy::create(float d, const BezierConfig& c) { return std::make_shared<BezierBy>(d, c); }

Vec2 BezierBy::offsetAt(float t) const {
  float u = 1.f - t;
  // The start point is the zero offset, so its weight drops out; at t 0.5 these are 0.375, 0.375
  // and 0.125.
  float b1 = 3.f * u * u * t, b2 = 3.f * u * t * t, b3 = t * t * t;
  return config_.control1 * b1 + config_.control2 * b2 + config_.end * b3;
}

}  // namespace engine
