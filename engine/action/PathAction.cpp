/*
 * Turns the offsets of a path into relative moves of the node.
 */
#include "engine/action/PathAction.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void PathAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // A restarted action begins a new path at the node's present place.
  applied_ = Vec2();
}

void PathAction::update(float t) {
  if (!target_) return;
  Vec2 want = offsetAt(t);
  target_->setPosition(target_->getPosition() + (want - applied_));
  applied_ = want;
}

}  // namespace engine
