/*
 * Sets ScaleTo's end scale to the start scale times the factors.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<ScaleBy> ScaleBy::create(float d, float sx, float sy) { return std::make_shared<ScaleBy>(d, sx, sy); }

void ScaleBy::startWithTarget(Node* target) {
  // Must come first, since it reads the startX_ and startY_ used below.
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

}  // namespace engine
