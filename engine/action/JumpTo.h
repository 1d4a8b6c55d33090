// Hops a node to a point of its parent's space (the distance is fixed when it starts).
#pragma once

#include <memory>

#include "engine/action/JumpBy.h"

namespace engine {

class JumpTo : public JumpBy {
 public:
  static std::shared_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
  JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 to_;
};

}  // namespace engine
