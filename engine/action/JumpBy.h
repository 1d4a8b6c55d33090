// Moves a node by a distance in a number of hops of a given height, landing at the end.
#pragma once

#include <memory>

#include "engine/action/PathAction.h"

namespace engine {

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

}  // namespace engine
