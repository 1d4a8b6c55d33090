/*
 * Turns absolute curve points into offsets at each start, then lets BezierBy do the moving.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<BezierTo> BezierTo::create(float d, const BezierConfig& c) { return std::make_shared<BezierTo>(d, c); }

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 p = target->getPosition();
  // Computed from absolute_, which stays unchanged, so a repeat starting elsewhere still reaches
  // the same end.
  config_ = BezierConfig{absolute_.control1 - p, absolute_.control2 - p, absolute_.end - p};
}

}  // namespace engine
