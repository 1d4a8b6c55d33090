#include "zolvi/entity/question/QLadder.h"

namespace zolvi {

bool QLadder::initKind() {
  createNormalQ();
  return true;
}

ContactResult QLadder::rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                            engine::Vec2 centerPos, Actor&) {
  if (!state) return {false, ContactLogicType::None, 0};
  ContactResult r = platformRule(rightBottomPos.x, 0, rightBottomPos, centerPos);
  if (r.isContact) return r;
  // Stepping off the question's right edge: the normal jump carries the runner up to the ladder row.
  // The right foot exactly on the edge counts too: the platform no longer holds it there, and once
  // the runner drops past its middle the logic layer stops asking this question, so the runner would
  // fall back to the ground row instead of climbing.
  if (leftBottomPos.x < rightX() && rightX() <= rightBottomPos.x) return {true, ContactLogicType::Jump, 0};
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
