// A question framed by rows of the map's bricks, one of four layouts drawn at random: answered
// right it is a block to jump onto and run across. It keeps its normal glyphs on either row, so
// it reads as part of the wall it is built into.
#pragma once

#include <memory>

#include "zolvi/entity/question/Question.h"

namespace zolvi {

class QBrick : public Question {
 public:
  // The spacing that sizes the rows, whatever the brick image's own width.
  static constexpr float kBrickStep = 110.f;
  // The x of the first brick's centre in a row.
  static constexpr float kFirstBrickX = 54.f;

  static std::shared_ptr<QBrick> create(QuestModelPtr model) { return makeQuestion<QBrick>(std::move(model)); }

  // Bricks under the expression (1), over it (2), a long row above and a short one below (3), or
  // the other way round (4).
  int layout = 1;
  bool is1or2q = true;

  // n = ceil(expression width / 110): the short row's bricks.
  static int brickCount(float expressionWidth);
  // A row of m brick sprites; its nominal width is m x 110.
  static std::shared_ptr<engine::Node> makeBrickRow(int m, const std::string& image);

 protected:
  bool initKind() override;
  ContactResult rule(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
