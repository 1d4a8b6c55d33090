/*
 * After a right answer the action type picks the X and margin handed to the platform rule; an
 * action type without a case gives no contact.
 */
#include "zolvi/entity/question/QDiamond.h"

namespace zolvi {

bool QDiamond::initKind() {
  createNormalQ();
  return true;
}

ContactResult QDiamond::rule(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                             engine::Vec2 centerPos, Actor&) {
  if (!state) return {false, ContactLogicType::None, 0};
  switch (questModel->actionType) {
    case QuestingActionType::onSecondJump: {
      ContactResult r = platformRule(centerPos.x, 15, rightBottomPos, centerPos);
      // The platform rule gave nothing and the right foot is past the right edge, so the runner
      // jumps off the end.
      if (!r.isContact && rightX() < rightBottomPos.x) return {true, ContactLogicType::Jump, 0};
      return r;
    }
    case QuestingActionType::threejump: return platformRule(rightBottomPos.x, 0, rightBottomPos, centerPos);
    default: return {false, ContactLogicType::None, 0};
  }
}

}  // namespace zolvi
