// The question at the foot of the ladder row: answered right it is a step, and the jump from it lifts the runner to the upper row.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QLadder : public Question {
 public:
  static std::shared_ptr<QLadder> create(QuestModelPtr model) { return makeQuestion<QLadder>(std::move(model)); }

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
