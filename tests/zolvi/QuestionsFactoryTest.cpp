// The question factory: which object each model makes, where it stands relative to the node point,
// what it hooks, the counters, and how it joins the map layer. Expressions are "12+7" (167 x 70).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QuestionFixture.h"
#include "zolvi/entity/Diamond.h"
#include "zolvi/entity/GiftBox.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QBrick.h"
#include "zolvi/entity/question/QDiamond.h"
#include "zolvi/entity/question/QGaps.h"
#include "zolvi/entity/question/QGift.h"
#include "zolvi/entity/question/QLadder.h"
#include "zolvi/entity/question/QLadderTop.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/entity/question/QNormal.h"
#include "zolvi/entity/question/Questions.h"

namespace {

using zolvi::Question;
using zolvi::QuestingActionType;
using zolvi::QuestingType;

// The cast is made on a pointer, so an object of another class gives null and a plain false
// instead of an exception. Returning a function lets the case table carry the expected class as a
// value.
template <typename T>
std::function<bool(const Question&)> isA() {
  return [](const Question& q) { return dynamic_cast<const T*>(&q) != nullptr; };
}

// kX and kY are the node point handed to the factory; kW and kH are the size of \"12+7\". Half the
// width is 83.5, so the expected centre x is 1083.5.
constexpr float kX = 1000, kY = 200, kW = 167, kH = 70;

class QuestionsFactoryTest : public QuestionFixture {
 protected:
  // Each call uses the same node point, so questions placed in one test overlap; only their own
  // positions and links are checked.
  engine::Size place(const zolvi::QuestModelPtr& m) {
    return zolvi::Questions::createAQuest(m, *world, questions, buildings, {kX, kY});
  }
  // A node that is not in the world gives the child count, which is larger than any real index, so
  // an order check also fails when the first node was not added.
  std::size_t indexInWorld(const engine::Node* n) const {
    const auto& c = world->getChildren();
    return static_cast<std::size_t>(
        std::find_if(c.begin(), c.end(), [n](const auto& p) { return p.get() == n; }) - c.begin());
  }
  // The list is kept between calls of place, and a later question can therefore be linked to the
  // one placed before it.
  zolvi::QuestionList questions;
  std::vector<std::shared_ptr<zolvi::Building>> buildings;
};

TEST_F(QuestionsFactoryTest, EachModelMakesItsKindAtItsPlace) {
  struct Case {
    QuestingType row, type;
    QuestingActionType action;
    std::function<bool(const Question&)> isKind;
    engine::Vec2 centre;  // for a brick: where layouts 1 and 2 stand
  };
  const QuestingType below = QuestingType::ladderbelow, top = QuestingType::laddertop;
  // With kY = 200 and kH = 70, a gap without a jump is centred at 165, a one-jump gap at 270 and
  // the monster at 200 + 35 - 35 = 200. The rows with 384 stand at that fixed height and do not
  // follow kY.
  const std::vector<Case> cases = {
      {below, QuestingType::gaps, QuestingActionType::gapnojump, isA<zolvi::QGaps>(), {kX + kW / 2, kY - kH / 2}},
      {below, QuestingType::gaps, QuestingActionType::nojump, isA<zolvi::QGaps>(), {kX + kW / 2, kY - kH / 2}},
      {below, QuestingType::gaps, QuestingActionType::onejump, isA<zolvi::QGaps>(), {kX + kW / 2, kY + kH}},
      {below, QuestingType::gaps, QuestingActionType::twojump, isA<zolvi::QGaps>(), {kX + kW / 2, kY}},
      {below, QuestingType::gaps, QuestingActionType::onSecondJump, isA<zolvi::QGaps>(), {kX + kW / 2, kY}},
      {below, QuestingType::gift, QuestingActionType::onejump, isA<zolvi::QGift>(), {kX + kW / 2, 384}},
      {below, QuestingType::diamond, QuestingActionType::threejump, isA<zolvi::QDiamond>(), {kX + kW / 2, kY}},
      {below, QuestingType::normal, QuestingActionType::nojump, isA<zolvi::QNormal>(), {kX + kW / 2, 384}},
      {below, QuestingType::boss, QuestingActionType::nojump, isA<zolvi::QBoss>(), {kX + kW / 2, 384}},
      {below, QuestingType::monster, QuestingActionType::onejump, isA<zolvi::QMonster>(), {kX + kW / 2, kY + kH / 2 - 35}},
      {below, QuestingType::ladder, QuestingActionType::twojump, isA<zolvi::QLadder>(), {kX + kW / 2, 384}},
      {top, QuestingType::gaps, QuestingActionType::laddergap, isA<zolvi::QLadderTop>(), {kX + kW / 2, kY}},
      {top, QuestingType::normal, QuestingActionType::nojump, isA<zolvi::QLadderTop>(), {kX + kW / 2, kY + kH}},
      {top, QuestingType::gift, QuestingActionType::nojump, isA<zolvi::QLadderTop>(), {kX + kW / 2, kY + kH}},
  };
  // n counts the models placed and is also passed as curqc; ladder counts those of the laddertop
  // row, which are the last three.
  int n = 0, ladder = 0;
  for (const auto& c : cases) {
    const std::string what = std::string(zolvi::name(c.row)) + " " + std::string(zolvi::name(c.type)) + " " +
                             std::string(zolvi::name(c.action));
    const engine::Size size = place(model(c.type, c.action, "12+7", c.row, ++n));
    ladder += c.row == top;
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(n)) << what;
    const auto& q = questions.back();
    EXPECT_TRUE(c.isKind(*q)) << what;
    EXPECT_EQ(size, engine::Size(kW, kH)) << what;
    EXPECT_EQ(q->contentSize, size) << what;
    EXPECT_EQ(q->getPosition(), c.centre) << what;
    // Both position getters must give the same point for a question that has just been placed.
    EXPECT_EQ(q->superGetPosition(), c.centre) << what;
    EXPECT_FLOAT_EQ(q->getScaleX(), 0.8f) << what;
    EXPECT_FLOAT_EQ(q->getScaleY(), 0.8f) << what;
    EXPECT_EQ(q->getParent(), world.get()) << what;
    EXPECT_EQ(q->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::norLvl_3) << what;
    // questnum rises with each question, while laderNum rises only for the laddertop row: after
    // fourteen cases they are 14 and 3.
    EXPECT_EQ(zolvi::ZolviTemp.questnum, n) << what;
    EXPECT_EQ(zolvi::ZolviTemp.laderNum, ladder) << what;
  }
  // The number at the end matches the case's place in the table: the one-jump gap is third and the
  // laddertop gift fourteenth.
  EXPECT_TRUE(log.has("[Questions] 位置:ladderbelow 类型:gaps 动作:onejump 题目:12+7 NO.3"));
  EXPECT_TRUE(log.has("[Questions] 位置:laddertop 类型:gift 动作:nojump 题目:12+7 NO.14"));
}

TEST_F(QuestionsFactoryTest, BricksStandLowerInTheOneRowLayouts) {
  // n = 2 bricks for a 167-wide expression: layouts 1 and 2 are 220 x 126, 3 and 4 are 330 x 182.
  std::set<int> seen;
  // The layout differs between calls on the same model, so bricks are made until all four layouts
  // have turned up, with 200 tries as the limit.
  for (int i = 0; i < 200 && seen.size() < 4; ++i) {
    const engine::Size size = place(model(QuestingType::brick, QuestingActionType::anyjump));
    auto b = std::dynamic_pointer_cast<zolvi::QBrick>(questions.back());
    ASSERT_NE(b, nullptr);
    seen.insert(b->layout);
    const bool low = b->layout <= 2;
    EXPECT_EQ(size, low ? engine::Size(220, 126) : engine::Size(330, 182));
    // The offset depends on the brick's own height: 200 + 0.15 * 126 = 218.9 for layouts 1 and 2,
    // and 200 + 0.25 * 182 = 245.5 for 3 and 4.
    EXPECT_EQ(b->getPosition(), engine::Vec2(kX + size.width / 2, kY + (low ? 0.15f : 0.25f) * size.height));
  }
  // The loop can also end at its limit, so the full set has to be confirmed here.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(QuestionsFactoryTest, AGiftQuestionCarriesItsBoxAboveIt) {
  for (QuestingType row : {QuestingType::ladderbelow, QuestingType::laddertop}) {
    // Only the buildings are emptied, so the size check counts this row's box alone; the questions
    // keep growing and the newest is taken from the back.
    buildings.clear();
    place(model(QuestingType::gift, QuestingActionType::onejump, "12+7", row));
    const auto& q = questions.back();
    ASSERT_EQ(buildings.size(), 1u);
    auto box = std::dynamic_pointer_cast<zolvi::GiftBox>(buildings.back());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hookq.lock(), q);
    // The box is stacked on the question's unscaled height: its centre lies 35 plus half its own
    // height above the question's centre.
    EXPECT_EQ(box->getPosition(), engine::Vec2(q->pos.x, q->pos.y + kH / 2 + box->contentSize.height / 2));
    EXPECT_EQ(box->getParent(), world.get());
    EXPECT_EQ(box->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::norLvl_3);
    // The box joins the map layer before its question.
    EXPECT_LT(indexInWorld(box.get()), indexInWorld(q.get()));
  }
}

TEST_F(QuestionsFactoryTest, TheSecondOfATwinWaitsOnTheQuestionPlacedBeforeIt) {
  place(model(QuestingType::gaps, QuestingActionType::twojump, "3+4", QuestingType::ladderbelow, 1));
  auto first = questions.back();
  place(model(QuestingType::gaps, QuestingActionType::onSecondJump, "5+4", QuestingType::ladderbelow, 2));
  auto second = questions.back();
  EXPECT_FALSE(first->hasBefor());
  EXPECT_EQ(second->beforQuest.lock(), first);
  // While the first question's state is not yet true the second is held back; setQState(true) on
  // the first is all that opens it.
  EXPECT_FALSE(second->beforAllows());
  first->setQState(true);
  EXPECT_TRUE(second->beforAllows());

  // The diamond twin: its second question also hooks a diamond, 150 above the node point.
  place(model(QuestingType::diamond, QuestingActionType::threejump, "1+2", QuestingType::ladderbelow, 3));
  auto d1 = questions.back();
  // The first diamond question hooks nothing, so the building found after the second one belongs
  // to the second.
  EXPECT_TRUE(buildings.empty());
  place(model(QuestingType::diamond, QuestingActionType::onSecondJump, "22+2", QuestingType::ladderbelow, 4));
  auto d2 = questions.back();
  EXPECT_EQ(d2->beforQuest.lock(), d1);
  ASSERT_EQ(buildings.size(), 1u);
  auto diamond = std::dynamic_pointer_cast<zolvi::Diamond>(buildings.back());
  ASSERT_NE(diamond, nullptr);
  EXPECT_EQ(diamond->hookq.lock(), d2);
  // The diamond is placed one of its own widths beyond the question's right end, at height 200 +
  // 150 = 350.
  EXPECT_EQ(diamond->getPosition(), engine::Vec2(kX + kW + diamond->contentSize.width, kY + 150));
  EXPECT_LT(indexInWorld(diamond.get()), indexInWorld(d2.get()));
}

TEST_F(QuestionsFactoryTest, AModelOfNoRowMakesNothing) {
  // `gaps` is a question type but not one of the two rows, ladderbelow and laddertop, so the
  // factory makes no object, leaves the counter at 0 and returns an empty size.
  const engine::Size size = place(model(QuestingType::normal, QuestingActionType::nojump, "1+1", QuestingType::gaps));
  EXPECT_EQ(size, engine::Size());
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(world->getChildrenCount(), 0u);
  EXPECT_EQ(zolvi::ZolviTemp.questnum, 0);
  // Counted before the null model is passed, so the single error belongs to the unknown row.
  EXPECT_EQ(log.errors(), 1);
  EXPECT_EQ(zolvi::Questions::createAQuest(nullptr, *world, questions, buildings, {0, 0}), engine::Size());
}

}  // namespace
