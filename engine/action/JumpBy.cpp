/*
 * Each hop is a parabola added to a straight path; PathAction turns the offsets into moves.
 */
#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<JumpBy> JumpBy::create(float d, Vec2 delta, float h, int j) { return std::make_shared<JumpBy>(d, delta, h, j); }

Vec2 JumpBy::offsetAt(float t) const {
  // With 2 jumps, t = 0.25 gives frac 0.5, and 4 * 0.5 * 0.5 = 1 is the full height.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
  if (t >= 1.f) frac = 0.f;
  return {delta_.x * t, delta_.y * t + height_ * 4.f * frac * (1.f - frac)};
}

}  // namespace engine
