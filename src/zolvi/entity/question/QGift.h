// A question with a gift box above it: answered right, the runner's one jump carries it up through the question into the box.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QGift : public Question {
 public:
  static std::shared_ptr<QGift> create(QuestModelPtr model) { return makeQuestion<QGift>(std::move(model)); }
  bool hasJump = false;  // the jump to the box has been given

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
