/*
 * Records the node's scale at the start and interpolates each axis linearly to its end value.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return std::make_shared<ScaleTo>(d, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // From 1 to -1 the scale passes 0 at t = 0.5 and is mirrored after that.
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
