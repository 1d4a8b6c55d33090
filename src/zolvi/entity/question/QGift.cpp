#include "zolvi/entity/question/QGift.h"

namespace zolvi {

namespace {
// How close the runner's centre must come, either side, for the jump to the box.
constexpr float kJumpReach = 150.f;
}  // namespace

bool QGift::initKind() {
  createNormalQ();
  return true;
}

ContactResult QGift::rule(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                          engine::Vec2 centerPos, Actor&) {
  if (!state || hasJump) return {false, ContactLogicType::None, 0};
  if (pos.x - kJumpReach <= centerPos.x && centerPos.x < pos.x + kJumpReach) {
    hasJump = true;
    const double h = static_cast<double>(pos.y) + contentSize.height + centerPos.y - rightBottomPos.y;
    return {true, ContactLogicType::JumpToH, h};
  }
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
