#include "zolvi/entity/Ground.h"

#include <fmt/format.h>

#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"

namespace zolvi {

bool Ground::init(std::string_view kind) {
  modelID = std::string(kind);
  initTexture(fmt::format("img/map{}_road_{}.png", ZolviTemp.mapN, modelID));
  return true;
}

ContactResult Ground::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                                   engine::Vec2 rightTopPos, engine::Vec2, Actor& actor) {
  using S = Actor::State;
  if (isContact(leftTopPos) || isContact(rightTopPos)) return {true, ContactLogicType::MoveBack, 0};
  if (isContact(leftBottomPos) || isContact(rightBottomPos)) {
    switch (actor.CurState) {
      case S::FLYDOWN: return {true, ContactLogicType::Move, 0};
      case S::DROP:
      case S::JUMPDOWN:
      case S::MOVE:
        actor.CurPosState = Actor::PosState::LadderDown;
        if (rightBottomPos.y < pos.y) return {true, ContactLogicType::MoveBack, 0};
        return {true, ContactLogicType::Move, 0};
      default: return {true, ContactLogicType::None, 0};
    }
  }
  return {false, ContactLogicType::Stop, 0};
}

}  // namespace zolvi
