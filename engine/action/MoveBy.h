// Moves a node by a distance over a time.
#pragma once

#include <memory>

#include "engine/action/PathAction.h"

namespace engine {

class MoveBy : public PathAction {
 public:
  static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
  MoveBy(float d, Vec2 delta) : PathAction(d), delta_(delta) {}

 protected:
  Vec2 offsetAt(float t) const override { return delta_ * t; }
  Vec2 delta_;
};

}  // namespace engine
