/*
 * Reuses RotateTo's update, with to_ taken as the angle to turn by.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<RotateBy> RotateBy::create(float d, float deg) { return std::make_shared<RotateBy>(d, deg); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Not reduced to the short way, so 720 makes two full turns.
  diff_ = to_;
}

}  // namespace engine
