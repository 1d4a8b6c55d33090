// A question paired with a diamond above the road: answered right it is a step to jump from, towards the diamond.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QDiamond : public Question {
 public:
  static std::shared_ptr<QDiamond> create(QuestModelPtr model) { return makeQuestion<QDiamond>(std::move(model)); }

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
