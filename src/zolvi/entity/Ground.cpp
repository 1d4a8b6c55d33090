#include "zolvi/entity/Ground.h"

#include <fmt/format.h>

#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/Question.h"

namespace zolvi {

bool Ground::init(std::string_view kind) {
  modelID = std::string(kind);
  initTexture(fmt::format("img/map{}_road_{}.png", ZolviTemp.mapN, modelID));
  return true;
}

void Ground::bordersGap(std::vector<std::weak_ptr<Question>> questions, bool gapOnRight) {
  gapQuestions_ = std::move(questions);
  gapOnRight_ = gapOnRight;
}

bool Ground::gapOpen() const {
  for (const auto& w : gapQuestions_)
    if (auto q = w.lock(); q && q->isResolved() && !q->state) return true;
  return false;
}

ContactResult Ground::startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                                   engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) {
  using S = Actor::State;
  if (isContact(leftTopPos) || isContact(rightTopPos)) return {true, ContactLogicType::MoveBack, 0};
  // Over a wrongly answered gap the edges would otherwise carry a runner wider than the gap across
  // it, one foot on each, and catch one that has dropped in and carry it on sunk into the road. Once
  // its middle is over the gap it tips in, and the far edge does not catch it either.
  if (!gapQuestions_.empty() && (gapOnRight_ ? centerPos.x >= rightX() : centerPos.x <= leftX()) && gapOpen())
    return {false, ContactLogicType::Stop, 0};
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
