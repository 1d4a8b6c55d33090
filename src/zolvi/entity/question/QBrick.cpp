/*
 * Builds an expression and one or two rows of bricks into a single block, centred horizontally on
 * the question's own position. The expression's width fixes the brick count, and a random layout
 * fixes where the rows go. The combined size becomes the contact size, so after a right answer the
 * runner is carried by the bricks and expression as one platform.
 */
#include "zolvi/entity/question/QBrick.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {

// Rounds up so the row is never narrower than the expression: a width of 250 gives 2.27, so 3
// bricks (330).
int QBrick::brickCount(float expressionWidth) {
  return static_cast<int>(std::ceil(expressionWidth / kBrickStep));
}

std::shared_ptr<engine::Node> QBrick::makeBrickRow(int m, const std::string& image) {
  auto row = engine::Node::create();
  for (int i = 0; i < m; ++i) {
    auto brick = engine::Sprite::create(image);
    if (!brick) continue;
    brick->setPosition(kFirstBrickX + static_cast<float>(i) * brick->getContentSize().width, 0.f);
    row->addChild(brick);
  }
  // The nominal width holds even when a brick image fails to load and is skipped.
  row->setContentSize(engine::Size(static_cast<float>(m) * kBrickStep, 0.f));
  return row;
}

bool QBrick::initKind() {
  Block expr = getNormalQNode();
  const float qw = expr.size.width, qh = expr.size.height;
  const int n = brickCount(qw);
  const std::string image = fmt::format("img/map{}_prop_brick2.png", ZolviTemp.mapN);
  float bh = 0.f;
  if (auto probe = engine::Sprite::create(image)) bh = probe->getContentSize().height;
  layout = static_cast<int>(engine::random().range(1, 4));
  is1or2q = layout == 1 || layout == 2;

  engine::Vec2 exprPos;
  engine::Size contact;
  std::vector<std::shared_ptr<engine::Node>> rows;
  if (is1or2q) {
    auto row = makeBrickRow(n, image);
    const float rowY = layout == 1 ? -bh / 2 : bh / 2;
    row->setPosition(-static_cast<float>(n) * kBrickStep / 2, rowY);
    rows.push_back(row);
    exprPos = engine::Vec2(-qw / 2, layout == 1 ? bh / 2 : -bh / 2);
    contact = engine::Size(static_cast<float>(n) * kBrickStep, bh + qh);
  } else {
    auto longRow = makeBrickRow(n + 1, image);
    auto shortRow = makeBrickRow(n, image);
    // Each row's edge touches the expression's: with qh 80 and bh 100 the rows sit at 90 and -90,
    // and the contact height is 280.
    const float above = qh / 2 + bh / 2, below = -qh / 2 - bh / 2;
    longRow->setPosition(-static_cast<float>(n + 1) * kBrickStep / 2, layout == 3 ? above : below);
    shortRow->setPosition(-static_cast<float>(n) * kBrickStep / 2, layout == 3 ? below : above);
    rows.push_back(longRow);
    rows.push_back(shortRow);
    exprPos = engine::Vec2(-qw / 2, 0.f);
    contact = engine::Size(static_cast<float>(n + 1) * kBrickStep, 2 * bh + qh);
  }
  for (auto& row : rows) addChild(row, 0);
  expr.node->setPosition(exprPos);
  // Above the blinking highlight (order 1), as on every other kind of question.
  addChild(expr.node, 2);
  questPos = exprPos;
  setSizes(contact);
  return true;
}

ContactResult QBrick::rule(engine::Vec2, engine::Vec2 rightBottomPos, engine::Vec2, engine::Vec2,
                           engine::Vec2 centerPos, Actor&) {
  if (!state) return {false, ContactLogicType::None, 0};
  // Passing the centre as X keeps the runner supported until its middle, not its leading foot,
  // reaches the right edge.
  return platformRule(centerPos.x, 0, rightBottomPos, centerPos);
}

}  // namespace zolvi
