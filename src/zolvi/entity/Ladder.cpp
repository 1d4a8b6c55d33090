/*
 * Decides from the runner's state whether a brick carries it, and records its level in CurPosState
 * for later logic.
 */
#include "zolvi/entity/Ladder.h"

#include <fmt/format.h>

#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"

namespace zolvi {

bool Ladder::init() {
  initTexture(fmt::format("img/map{}_prop_brick2.png", ZolviTemp.mapN));
  setType(BuildingType::Ladder);
  return true;
}

ContactResult Ladder::startContact(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                                   engine::Vec2 centerPos, Actor& actor) {
  using S = Actor::State;
  const S s = actor.CurState;
  // Tests the middle and the right end of the feet line, not the left end, so a brick stops
  // holding the runner once its middle has passed.
  if (isContact({centerPos.x, rightBottomPos.y}) || isContact(rightBottomPos)) {
    if (s == S::DROP || s == S::JUMPDOWN || s == S::MOVE) {
      actor.CurPosState = Actor::PosState::LadderTop;
      return {true, ContactLogicType::Move, 0};
    }
    return {false, ContactLogicType::None, 0};
  }
  if (s == S::DROP) actor.CurPosState = Actor::PosState::LadderDown;
  return {false, ContactLogicType::None, 0};
}

}  // namespace zolvi
