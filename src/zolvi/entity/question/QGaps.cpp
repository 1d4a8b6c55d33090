/*
 * After a right answer the no-jump actions move the runner straight across, and the jumping ones
 * go through the platform rule.
 */
#include "zolvi/entity/question/QGaps.h"

namespace zolvi {

bool QGaps::initKind() {
  createNormalQ();
  return true;
}

ContactResult QGaps::rule(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                          engine::Vec2 centerPos, Actor&) {
  if (!state) return {false, ContactLogicType::None, 0};
  switch (questModel->actionType) {
    case QuestingActionType::gapnojump:
    case QuestingActionType::nojump: return {true, ContactLogicType::Move, 0};
    case QuestingActionType::onejump:
    // Measured from the centre, Move lasts until the centre reaches the right edge; twojump stops
    // when the right foot gets there.
    case QuestingActionType::onSecondJump: return platformRule(centerPos.x, 0, rightBottomPos, centerPos);
    case QuestingActionType::twojump: return platformRule(rightBottomPos.x, 0, rightBottomPos, centerPos);
    default: return {false, ContactLogicType::None, 0};
  }
}

}  // namespace zolvi
