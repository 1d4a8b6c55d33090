/*
 * Only a gap question answered right gives Move; otherwise the rule gives nothing and the
 * inherited answer gate acts alone.
 */
#include "zolvi/entity/question/QLadderTop.h"

namespace zolvi {

bool QLadderTop::initKind() {
  createNormalQ();
  return true;
}

ContactResult QLadderTop::rule(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, Actor&) {
  if (state && questModel->questType == QuestingType::gaps) return {true, ContactLogicType::Move, 0};
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
