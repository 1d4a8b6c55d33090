/*
 * Fixes the start angle and the turn when it starts, then interpolates linearly.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<RotateTo> RotateTo::create(float d, float deg) { return std::make_shared<RotateTo>(d, deg); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // From 350 to 10 the difference is -340, which becomes 20, so the node passes through 360
  // instead of turning back.
  diff_ = std::fmod(to_ - start_, 360.f);
  if (diff_ > 180.f) diff_ -= 360.f;
  if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

}  // namespace engine
