// A question on the upper (ladder) row: it halts the runner there; a gap kind on that row carries it across.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QLadderTop : public Question {
 public:
  static std::shared_ptr<QLadderTop> create(QuestModelPtr model) { return makeQuestion<QLadderTop>(std::move(model)); }

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
