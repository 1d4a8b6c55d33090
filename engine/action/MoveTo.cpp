/*
 * A MoveBy whose distance is measured at each start.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<MoveTo> MoveTo::create(float d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Started at the goal, this is (0,0) and the node stays put.
  delta_ = to_ - target->getPosition();
}

}  // namespace engine
