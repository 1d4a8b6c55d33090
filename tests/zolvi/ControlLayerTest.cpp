// The control layer in a real run, on the keypad and the prop buttons: an entry begun before the
// countdown carries into it, the percentage right is cut down to a whole number, the potions' extra
// time shows on the bar, and every change of a prop's stock reaches the save file at once.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunFixture.h"
#include "core/components/NumNode.h"
#include "core/global/SaveData.h"
#include "engine/ui/LoadingBar.h"

namespace {

using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::Question;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
using zolvi::ZVPlayerRecord;

class ControlLayerTest : public zolvitest::RunFixture {
 protected:
  // The player record as the save file holds it now.
  static nlohmann::json savedRecord() {
    auto tree = core::userDataStore().load();
    return tree && tree->contains("zolviData") ? (*tree)["zolviData"] : nlohmann::json::object();
  }
  std::shared_ptr<engine::ui::Widget> widget(const char* name) {
    return engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), name);
  }
  float barPercent() { return ctor().front_color->getPercent(); }
};

TEST_F(ControlLayerTest, DigitsTypedBeforeTheCountdownStartsCountOnWhenItStarts) {
  startRun();
  // Its left edge is on screen, its right edge not yet: current, but no countdown.
  auto q = placeNormal("5+7", 1000);
  step();
  ASSERT_EQ(cq(), q);
  ASSERT_FALSE(q->isruncd);
  typeEntry("1");
  ASSERT_EQ(ctor().enterNums, "1");
  ASSERT_FALSE(ctor().resultNN->numst().empty()) << "the typed digit is shown";
  ASSERT_GE(stepUntil([&] { return ctor().timenow > 0; }, 2000), 0) << "the countdown never started";
  EXPECT_EQ(ctor().enterNums, "1") << "the countdown's start kept the entry";
  EXPECT_TRUE(ctor().resultNN->numst().empty()) << "only its display goes";
  typeEntry("2");
  EXPECT_TRUE(q->hasReply);
  EXPECT_TRUE(q->state) << "1 before the start and 2 after it make 12";
  EXPECT_EQ(ZolviTemp.rightq->size(), 1u);
}

// Answers in turn, each to a question of its own that is reached before it is answered; after each
// the percentage right is the floor of right / reached, never rounded up.
TEST_F(ControlLayerTest, ThePercentageRightIsCutDownToAWholeNumber) {
  startRun();
  world().nextQuestx = 1e12;  // no question of the scheduler's in the way
  step(5);
  const std::string answers = "RWWWWWRR";
  int right = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "answer " << i + 1 << " (" << answers[i] << ")");
    auto q = placeQuestion(QuestingType::normal, QuestingActionType::nojump, "4+" + std::to_string(i),
                           actor().getPositionX() + 500, "+", 1000);
    ASSERT_TRUE(q);
    ASSERT_GE(stepUntil([&] { return cq() == q && ctor().timenow > 0; }, 300), 0)
        << "runner at " << actor().getPositionX() << ", question at " << q->leftX();
    if (answers[i] == 'R') {
      typeEntry(*answerOf(*q));
      ++right;
    } else {
      typeEntry(wrongOf(*q));
      ASSERT_GE(stepUntil([&] { return q->hasReply; }, 200), 0) << "no time-out";
    }
    ASSERT_TRUE(q->hasReply);
    const int reached = static_cast<int>(i) + 1;
    ASSERT_EQ(ZolviTemp.totalN, reached);
    EXPECT_EQ(ctor().rightNN->getNums(), core::NumNode::Value(static_cast<long long>(right * 100 / reached)));
  }
  // 1 of 6, 2 of 7 and 3 of 8 are 16.7, 28.6 and 37.5 percent.
  EXPECT_EQ(ctor().rightNN->getNums(), core::NumNode::Value(37LL));
}

struct PotionCase {
  const char* name;
  void (zolvi::EndlessCtorLayer::*use)();
  QuestingType kind;
  int ZVPlayerRecord::*stock;
  double left;   // ms left after one use at the countdown's start
  double total;  // the bar's full time after it
  float bar;     // percent of the bar left a frame later
};

void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.name; }

class PotionBarTest : public ControlLayerTest, public ::testing::WithParamInterface<PotionCase> {};

// Used at the start of a 15000 ms countdown, a potion adds its time and the bar's full time grows
// past it by as much again, so the bar falls back from full.
TEST_P(PotionBarTest, APotionsExtraTimeShowsOnTheBar) {
  const auto& c = GetParam();
  ZVPlayer.*c.stock = 1;
  startRun();
  auto q = placeQuestion(c.kind, QuestingActionType::nojump, "2+6", 1000);
  step();
  ASSERT_EQ(cq(), q);
  ASSERT_GE(stepUntil([&] { return ctor().timenow > 0; }, 2000), 0);
  ASSERT_DOUBLE_EQ(ctor().timenow, 15000);
  // Its handler, not a tap: a tap's frames would take time off before the click.
  (ctor().*c.use)();
  EXPECT_EQ(ZVPlayer.*c.stock, 0);
  EXPECT_DOUBLE_EQ(ctor().timenow, c.left);
  EXPECT_DOUBLE_EQ(ctor().totaltime, c.total);
  step();
  EXPECT_FLOAT_EQ(barPercent(), c.bar);
}

INSTANTIATE_TEST_SUITE_P(
    Potions, PotionBarTest,
    ::testing::Values(PotionCase{"Brake", &zolvi::EndlessCtorLayer::onBrakeClick, QuestingType::normal,
                                 &ZVPlayerRecord::RedPorpNum, 16500, 18000, 92.f},
                      PotionCase{"Slow", &zolvi::EndlessCtorLayer::onSlowClick, QuestingType::monster,
                                 &ZVPlayerRecord::BluePorpNum, 17000, 19000, 90.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct PropCase {
  const char* name;
  const char* button;
  std::optional<QuestingType> kind;  // the question it is used on, if it needs one
  int ZVPlayerRecord::*stock;
  const char* key;
};

void PrintTo(const PropCase& c, std::ostream* os) { *os << c.name; }

class UsedPropTest : public ControlLayerTest, public ::testing::WithParamInterface<PropCase> {};

// The stock left after a prop is used is on disk as soon as the button is tapped. The shoes are
// put on with no question about, since the answer they give at once would save the record anyway.
TEST_P(UsedPropTest, TheStockOfAUsedPropIsSavedAtOnce) {
  const auto& c = GetParam();
  ZVPlayer.*c.stock = 3;
  ZVPlayer.saveValues();
  startRun();
  world().nextQuestx = 1e12;  // no question of the scheduler's in the way
  if (c.kind) {
    auto q = placeQuestion(*c.kind, QuestingActionType::nojump, "1+6", 600);
    ASSERT_GE(stepUntil([&] { return cq() == q && ctor().timenow > 0; }, 300), 0);
  } else {
    step(5);
  }
  ASSERT_EQ(savedRecord().value(c.key, -1), 3);
  auto button = widget(c.button);
  ASSERT_TRUE(button);
  tapWidget(*button);
  ASSERT_EQ(ZVPlayer.*c.stock, 2);
  EXPECT_EQ(savedRecord().value(c.key, -1), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Props, UsedPropTest,
    ::testing::Values(
        PropCase{"Brake", "hongyao", QuestingType::normal, &ZVPlayerRecord::RedPorpNum,
                 ZVPlayerRecord::keys.RedPorpNum},
        PropCase{"Slow", "lanyao", QuestingType::monster, &ZVPlayerRecord::BluePorpNum,
                 ZVPlayerRecord::keys.BluePorpNum},
        PropCase{"Shoes", "fxx", std::nullopt, &ZVPlayerRecord::FxxNum, ZVPlayerRecord::keys.FxxNum}),
    [](const auto& info) { return std::string(info.param.name); });

// A dropped item counts when its icon arrives, and the save file has it from that moment.
TEST_F(ControlLayerTest, ADropIsSavedTheMomentItArrives) {
  startRun();
  step(2);
  struct Case {
    std::string_view type;
    int* field;
    const char* key;
  };
  const Case cases[] = {{zolvi::DropType::DropRedY, &ZVPlayer.RedPorpNum, ZVPlayerRecord::keys.RedPorpNum},
                        {zolvi::DropType::DropBlueY, &ZVPlayer.BluePorpNum, ZVPlayerRecord::keys.BluePorpNum},
                        {zolvi::DropType::DropBtt, &ZVPlayer.BbtNum, ZVPlayerRecord::keys.BbtNum},
                        {zolvi::DropType::DropFxx, &ZVPlayer.FxxNum, ZVPlayerRecord::keys.FxxNum},
                        {zolvi::DropType::DropDiamond, &ZVPlayer.DiamondNum, ZVPlayerRecord::keys.DiamondNum}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    const int before = *c.field;
    core::message.sendMessage(core::MsgPayload(std::string(zolvi::MsgType::GetSomeDrop))
                                  .set("dropType", std::string(c.type))
                                  .set("pos", engine::Vec2(400, 400)));
    ASSERT_GE(stepUntil([&] { return *c.field != before; }, 60), 0) << "the drop never arrived";
    EXPECT_EQ(*c.field, before + 1);
    EXPECT_EQ(savedRecord().value(c.key, -1), before + 1);
  }
}

}  // namespace
