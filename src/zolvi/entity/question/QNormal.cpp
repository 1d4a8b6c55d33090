/*
 * The rule gives no contact, so the inherited answer gate alone can hold the runner.
 */
#include "zolvi/entity/question/QNormal.h"

namespace zolvi {

bool QNormal::initKind() {
  createNormalQ();
  return true;
}

ContactResult QNormal::rule(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, Actor&) {
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
