/*
 * A JumpBy whose distance is worked out anew at each start.
 */
#include "engine/action/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<JumpTo> JumpTo::create(float d, Vec2 to, float h, int j) { return std::make_shared<JumpTo>(d, to, h, j); }

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // A run started at the goal gets (0,0) and hops on the spot.
  delta_ = to_ - target->getPosition();
}

}  // namespace engine
