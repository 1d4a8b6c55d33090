// A question standing over a gap in the road: answered right it carries the runner across, by its way (run straight over, or a step to jump onto); answered wrong it gives way and the runner falls.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QGaps : public Question {
 public:
  static std::shared_ptr<QGaps> create(QuestModelPtr model) { return makeQuestion<QGaps>(std::move(model)); }

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
