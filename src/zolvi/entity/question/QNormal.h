// A plain question on the road: it only halts the runner until answered and never carries it.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QNormal : public Question {
 public:
  static std::shared_ptr<QNormal> create(QuestModelPtr model) { return makeQuestion<QNormal>(std::move(model)); }

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
