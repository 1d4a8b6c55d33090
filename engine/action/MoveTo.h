// Moves a node to a point of its parent's space over a time (the distance is fixed when it starts).
#pragma once

#include <memory>

#include "engine/action/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
  MoveTo(float d, Vec2 to) : MoveBy(d, {}), to_(to) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 to_;
};

}  // namespace engine
