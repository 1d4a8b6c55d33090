// Runs played headless on the virtual clock with keypad taps: the reference start of map 1 level 1
// frame by frame, the answer rules of the keypad and the countdown, holds that cost no time, the
// props, drops and pause, game over with the revive offer, and bots that play whole levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "RunFixture.h"
#include "core/components/NumNode.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "engine/ui/LoadingBar.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/pause/PauseView.h"

namespace {

using zolvi::Actor;
using zolvi::PlayType;
using zolvi::QuestingType;
using zolvi::Question;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
using zolvitest::RunFixture;
using zolvitest::RunOptions;

constexpr double kFrameMs = 1000.0 / 60.0;

class RunPlayTest : public RunFixture {
 protected:
  // A question of our own in place of the current one's expression, to pin its value.
  static void setExpression(Question& q, const std::string& text, const std::string& sign = "+") {
    auto m = std::make_shared<zolvi::QuestModel>(*q.questModel);
    m->queststr = text;
    m->sign = sign;
    q.questModel = m;
  }
  // A run with one plain question of our own standing ahead: current from the first frame, its
  // countdown running from the second (when it is wholly on screen).
  std::shared_ptr<Question> startWithQuestion(const std::string& expression, const RunOptions& o = {},
                                              float leftX = 600, double timeMs = 15000) {
    startRun(o);
    auto q = placeQuestion(QuestingType::normal, zolvi::QuestingActionType::nojump, expression, leftX, "+", timeMs);
    step(2);
    return q;
  }
  float barPercent() { return ctor().front_color->getPercent(); }
};

// --- keypad, countdown and answers ------------------------------------------------------------

TEST_F(RunPlayTest, RightAnswerAfterTheCountdownStarts) {
  auto q = startWithQuestion("7+5");
  ASSERT_TRUE(q);
  ASSERT_EQ(cq(), q);
  ASSERT_TRUE(q->isruncd);
  const int before = ZVPlayer.AddRightNum;
  typeEntry("1");
  EXPECT_EQ(cq(), q) << "a part of the answer resolves nothing";
  EXPECT_EQ(ctor().enterNums, "1");
  typeEntry("2");
  EXPECT_FALSE(cq());
  EXPECT_TRUE(q->hasReply);
  EXPECT_TRUE(q->state);
  EXPECT_TRUE(ZolviTemp.state);
  EXPECT_EQ(ZVPlayer.AddRightNum, before + 1);
  EXPECT_EQ(ZolviTemp.rightq->size(), 1u);
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_EQ(ctor().enterNums, "");
  EXPECT_EQ(ctor().timenow, -1);
  EXPECT_FALSE(logic().IsPause);
  EXPECT_EQ(ZVPlayer.HighrqNum, 1);
  // The rising word and the percentage.
  EXPECT_TRUE(h.find("answerRightWord"));
  EXPECT_EQ(ctor().rightNN->getNums(), core::NumNode::Value(100LL));
  // The record is on disk.
  ASSERT_TRUE(core::userData.contains("zolviData"));
}

TEST_F(RunPlayTest, RightAnswerBeforeTheCountdownCountsButNotAsReached) {
  // Its left edge on screen, its right edge not yet: current, no countdown.
  auto q = startWithQuestion("03+4", {}, 1000);
  ASSERT_TRUE(q);
  ASSERT_EQ(cq(), q);
  ASSERT_FALSE(q->isruncd);
  typeEntry("07");  // a leading zero reads away
  EXPECT_FALSE(cq());
  EXPECT_TRUE(q->state);
  EXPECT_EQ(ZVPlayer.AddRightNum, 1);
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_TRUE(ZolviTemp.rightq->empty()) << "nothing reached, so nothing joins the run's list";
  // The runner is never halted by it.
  step(400);
  EXPECT_FALSE(logic().IsPause && cq() == q);
}

TEST_F(RunPlayTest, FifthDigitAndPressesWithoutAQuestionAreIgnored) {
  startRun();
  step(2);
  ctor().enterNum(3);
  EXPECT_EQ(ctor().enterNums, "") << "no question is current";
  auto q = placeNormal("9+9", 600);
  step(2);
  ASSERT_EQ(cq(), q);
  typeEntry("1234");
  EXPECT_EQ(ctor().enterNums, "1234");
  typeEntry("5");
  EXPECT_EQ(ctor().enterNums, "1234");
  EXPECT_EQ(cq(), q);
  // The clear button empties the entry.
  step();
  auto clean = h.find("cleanBtn");
  ASSERT_TRUE(clean);
  tapWidget(*clean);
  EXPECT_EQ(ctor().enterNums, "");
  step();
  EXPECT_FALSE(h.find("cleanBtn"));
}

struct TimeOutCase {
  const char* name;
  PlayType type;
  const char* expression;
  const char* entry;
  bool resolvedWrong;
};
// What ctest's name of a case shows (by default its raw bytes, pointers among them).
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

class TimeOutTest : public RunPlayTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutTest, TimeOut) {
  const auto& c = GetParam();
  // A short answer time: the rules do not depend on its length.
  auto q = startWithQuestion(c.expression, {1, 1, 1, c.type, false}, 600, 2000);
  ASSERT_TRUE(q);
  if (*c.entry) typeEntry(c.entry);
  const int allGet = ZVPlayer.AllGetNum;
  const int wrong = ZVPlayer.AddErrorNum;
  stepUntil([&] { return !cq() || ctor().timenow <= 0; }, 1000);
  step(3);
  EXPECT_FLOAT_EQ(barPercent(), 0.f);
  if (c.resolvedWrong) {
    EXPECT_FALSE(cq());
    EXPECT_TRUE(q->hasReply);
    EXPECT_FALSE(q->state);
    ASSERT_EQ(ZolviTemp.errorq->size(), 1u);
    EXPECT_EQ(ZVPlayer.AddErrorNum, wrong + 1);
    ASSERT_FALSE(ZVPlayer.AddWQuestion.empty());
    EXPECT_EQ(ZVPlayer.AddWQuestion.front(), c.expression);
  } else {
    EXPECT_EQ(cq(), q) << "in Training a time-out waits for a right entry";
    EXPECT_FALSE(q->hasReply);
    EXPECT_TRUE(ZolviTemp.errorq->empty());
    EXPECT_EQ(ZVPlayer.AddErrorNum, wrong);
    EXPECT_TRUE(ZVPlayer.AddWQuestion.empty());
  }
  EXPECT_EQ(ZVPlayer.AllGetNum, allGet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeOutTest,
    ::testing::Values(TimeOutCase{"WrongEntry", PlayType::Challenge, "6+3", "8", true},
                      TimeOutCase{"NoEntry", PlayType::Challenge, "6+3", "", true},
                      // An empty entry is no number: silence never answers a zero.
                      TimeOutCase{"NoEntryForZero", PlayType::Challenge, "5-5", "", true},
                      TimeOutCase{"TrainingWrongEntry", PlayType::Training, "6+3", "8", false},
                      TimeOutCase{"TrainingNoEntry", PlayType::Training, "6+3", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunPlayTest, TrainingCountsNothingInTheRecord) {
  auto q = startWithQuestion("2+3", {1, 1, 1, PlayType::Training, false});
  ASSERT_TRUE(q);
  EXPECT_EQ(ZolviTemp.totalN, 1);
  EXPECT_EQ(ZVPlayer.AllGetNum, 0);
  typeEntry(*answerOf(*q));
  EXPECT_FALSE(cq());
  EXPECT_EQ(ZolviTemp.rightq->size(), 1u);
  const int counted = ZVPlayer.AddRightNum + ZVPlayer.ReduceRightNum + ZVPlayer.HighrqNum;
  EXPECT_EQ(counted, 0);
}

// The pause view, the rest reminder and the revive offer hold the countdown without losing time.
TEST_F(RunPlayTest, HoldsCostNoCountdownTime) {
  auto q = startWithQuestion("4+4");
  ASSERT_TRUE(q);
  step(10);
  const double left = ctor().timenow;
  const float bar = barPercent();

  ctor().onPauseClick();
  ASSERT_TRUE(ZolviTemp.isPause);
  EXPECT_TRUE(ctor().pausev);
  step(120);
  h.clock().advanceMs(60000);  // a long stop in the background as well
  step();
  ctor().onPauseClick();
  EXPECT_FALSE(ctor().pausev);
  step();
  EXPECT_NEAR(ctor().timenow, left - kFrameMs, 1e-6);

  ZolviTemp.isTimePause = true;
  step(120);
  ZolviTemp.isTimePause = false;
  step();
  EXPECT_NEAR(ctor().timenow, left - 2 * kFrameMs, 1e-6);

  logic().IsGameOver = true;  // what the revive offer stands on
  step(120);
  logic().IsGameOver = false;
  step();
  EXPECT_NEAR(ctor().timenow, left - 3 * kFrameMs, 1e-6);
  EXPECT_NEAR(barPercent(), bar, 1.0);
  EXPECT_EQ(cq(), q);
}

TEST_F(RunPlayTest, NotebookKeepsNewestFirstWithoutRepeatsAndAtMostAHundred) {
  for (int i = 0; i < 100; ++i) ZVPlayer.AddWQuestion.push_back("1+" + std::to_string(i));
  // A wrong answer to a text already in the notebook leaves the notebook as it is.
  auto q = startWithQuestion("1+42", {}, 600, 2000);
  ASSERT_TRUE(q);
  typeEntry("9");
  stepUntil([&] { return !cq(); }, 1000);
  EXPECT_EQ(ZVPlayer.AddWQuestion.size(), 100u);
  EXPECT_EQ(ZVPlayer.AddWQuestion.front(), "1+0");
  EXPECT_EQ(ZVPlayer.AddErrorNum, 1);
}

TEST_F(RunPlayTest, NewWrongTextGoesFirstAndPushesOutTheOldest) {
  for (int i = 0; i < 100; ++i) ZVPlayer.AddWQuestion.push_back("1+" + std::to_string(i));
  auto q = startWithQuestion("2+2", {}, 600, 2000);
  ASSERT_TRUE(q);
  typeEntry("5");
  stepUntil([&] { return !cq(); }, 1000);
  ASSERT_EQ(ZVPlayer.AddWQuestion.size(), 100u);
  EXPECT_EQ(ZVPlayer.AddWQuestion.front(), "2+2");
  EXPECT_EQ(ZVPlayer.AddWQuestion.back(), "1+98");
}

// The control layer as a child sees it: keypad, props with counters, entry, bars, all on screen.
TEST_F(RunPlayTest, ControlLayerPicture) {
  ZVPlayer.RedPorpNum = 3;
  ZVPlayer.BluePorpNum = 1;
  ZVPlayer.BbtNum = 2;
  ZVPlayer.FxxNum = 12;
  auto q = startWithQuestion("12+7");
  ASSERT_TRUE(q);
  typeEntry("1");
  step(60);
  EXPECT_TRUE(shot("run_keypad"));
  const auto win = h.director().getVisibleSize();
  for (const char* name : {"Button_0", "Button_1", "Button_5", "Button_6", "Button_9", "hongyao", "lanyao", "bbt", "fxx",
                           "pausebtn", "Image_5", "Image_6"}) {
    SCOPED_TRACE(name);
    auto w = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), name);
    ASSERT_TRUE(w);
    EXPECT_GT(w->visitOrder(), 0) << "drawn";
    const auto c = support::Harness::centreOf(*w);
    EXPECT_GT(c.x, 0);
    EXPECT_LT(c.x, win.width);
    EXPECT_GT(c.y, 0);
    EXPECT_LT(c.y, win.height);
  }
  // The props stand in the bands beside the centre panel, in order.
  auto x = [&](const char* n) {
    return support::Harness::centreOf(*engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), n)).x;
  };
  EXPECT_LT(x("Button_5"), x("hongyao"));
  EXPECT_LT(x("hongyao"), x("lanyao"));
  EXPECT_LT(x("lanyao"), x("Image_24"));
  EXPECT_LT(x("Image_24"), x("bbt"));
  EXPECT_LT(x("bbt"), x("fxx"));
  EXPECT_EQ(ctor().fxxpropNN->getNums(), core::NumNode::Value(12));
}

// On a wide screen the layout stands centred and the bottom bar reaches both edges.
TEST_F(RunPlayTest, ControlLayerOnAWideScreen) {
  engine::DirectorOptions o;
  o.headless = true;
  o.width = 1366;
  o.height = 768;
  ASSERT_TRUE(h.director().init(o));
  ASSERT_FLOAT_EQ(h.director().getVisibleSize().width, 1366.f);
  auto q = startWithQuestion("5+4");
  ASSERT_TRUE(q);
  typeEntry("9");
  step(5);
  EXPECT_TRUE(shot("run_keypad_wide"));
  auto bar = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "Image_bar");
  ASSERT_TRUE(bar);
  const auto box = bar->getBoundingBox();
  EXPECT_NEAR(bar->getParent()->convertToWorldSpace(box.origin).x, 0, 0.5);
  EXPECT_NEAR(bar->getParent()->convertToWorldSpace({box.maxX(), 0}).x, 1366, 0.5);
  const auto panel = support::Harness::centreOf(
      *engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "Image_24"));
  EXPECT_NEAR(panel.x, 683, 0.5);
  EXPECT_NEAR(ctor().front_color->getPositionX(), (1366 - 777) / 2.f + 2, 0.01);
  // The key blocks stand at the screen's edges; the props keep their order between them.
  auto at = [&](const char* n) {
    return support::Harness::centreOf(*engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), n)).x;
  };
  EXPECT_LT(at("Button_1"), 60);
  EXPECT_GT(at("Button_8"), 1366 - 60);
  EXPECT_LT(at("Button_5"), at("hongyao"));
  EXPECT_LT(at("lanyao"), panel.x);
  EXPECT_LT(at("fxx"), at("Button_9"));
}

// --- props, drops and pause -------------------------------------------------------------------

TEST_F(RunPlayTest, BrakePotionLengthensTheCountdown) {
  ZVPlayer.RedPorpNum = 2;
  startRun();
  auto q = placeNormal("3+3", 1000);
  step();
  ASSERT_EQ(cq(), q);
  ASSERT_FALSE(q->isruncd);
  ctor().onBrakeClick();
  EXPECT_EQ(ZVPlayer.RedPorpNum, 2) << "refused before the countdown starts";
  ASSERT_GE(stepUntil([&] { return ctor().timenow > 0; }, 1000), 0);
  // At the start of a 15000 ms countdown: 16500 left of 18000, 92 percent of the bar.
  ASSERT_DOUBLE_EQ(ctor().timenow, 15000);
  auto red = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "hongyao");
  ASSERT_TRUE(red);
  ctor().onBrakeClick();
  EXPECT_DOUBLE_EQ(ctor().timenow, 16500);
  EXPECT_DOUBLE_EQ(ctor().totaltime, 18000);
  EXPECT_EQ(ZVPlayer.RedPorpNum, 1);
  EXPECT_TRUE(zolvi::ZolviGlobal.buffManager->hasBuff(zolvi::BuffManager::buffs.BrakeDrug));
  step();
  EXPECT_FLOAT_EQ(barPercent(), 92.f);
  // A second one on the same question adds its time again, tapped on its button.
  const double before = ctor().timenow;
  tapWidget(*red);
  EXPECT_NEAR(ctor().timenow, before + 1500 - 2 * kFrameMs, 1e-6);
  EXPECT_EQ(ZVPlayer.RedPorpNum, 0);
  tapWidget(*red);
  EXPECT_EQ(ZVPlayer.RedPorpNum, 0) << "none left";
  EXPECT_NEAR(ctor().timenow, before + 1500 - 4 * kFrameMs, 1e-6);
}

struct PotionCase {
  const char* name;
  QuestingType kind;
  bool brake;
  bool slow;
};
void PrintTo(const PotionCase& c, std::ostream* os) { *os << c.name; }

class PotionTest : public RunPlayTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(PotionTest, WhichQuestionsTakeWhichPotion) {
  const auto& c = GetParam();
  ZVPlayer.RedPorpNum = 1;
  ZVPlayer.BluePorpNum = 1;
  startRun();
  auto q = placeQuestion(c.kind, zolvi::QuestingActionType::nojump, "2+1", 600);
  step(2);
  ASSERT_EQ(cq(), q);
  ASSERT_GT(ctor().timenow, 0);
  ctor().onSlowClick();
  EXPECT_EQ(ZVPlayer.BluePorpNum, c.slow ? 0 : 1);
  EXPECT_DOUBLE_EQ(ctor().timenow, c.slow ? 17000 : 15000);
  ctor().onBrakeClick();
  EXPECT_EQ(ZVPlayer.RedPorpNum, c.brake ? 0 : 1);
  EXPECT_EQ(ctor().redpropNN->getNums(), core::NumNode::Value(ZVPlayer.RedPorpNum));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PotionTest,
                         ::testing::Values(PotionCase{"Normal", QuestingType::normal, true, false},
                                           PotionCase{"Monster", QuestingType::monster, true, true},
                                           PotionCase{"Boss", QuestingType::boss, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunPlayTest, FlyingShoesAnswerOrdinaryQuestionsAtTheirCountdownsStart) {
  ZVPlayer.FxxNum = 1;
  startRun();
  step(5);
  auto shoes = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "fxx");
  ASSERT_TRUE(shoes);
  tapWidget(*shoes);
  EXPECT_EQ(ZVPlayer.FxxNum, 0);
  ASSERT_TRUE(zolvi::ZolviGlobal.buffManager->hasBuff(zolvi::BuffManager::buffs.InShoes));
  auto q = placeNormal("6+2", actor().getPositionX() + 700);
  step(2);
  EXPECT_TRUE(q->hasReply);
  EXPECT_TRUE(q->state);
  EXPECT_FALSE(h.find("answerRightWord")) << "no rising word under the shoes";
  EXPECT_EQ(ZVPlayer.AddRightNum, 1);
  // At the boss the shoes go and the boss waits for the keypad.
  auto boss = placeQuestion(QuestingType::boss, zolvi::QuestingActionType::nojump, "1+1", actor().getPositionX() + 700);
  step(3);
  ASSERT_EQ(cq(), boss);
  EXPECT_FALSE(zolvi::ZolviGlobal.buffManager->hasBuff(zolvi::BuffManager::buffs.InShoes));
  EXPECT_FALSE(boss->isResolved());
  // Refused with none left, and from the boss's issue on.
  tapWidget(*shoes);
  EXPECT_EQ(ZVPlayer.FxxNum, 0);
  ZVPlayer.FxxNum = 1;
  ZolviTemp.BossPause = true;
  ctor().onShoesClick();
  EXPECT_EQ(ZVPlayer.FxxNum, 1);
}

TEST_F(RunPlayTest, DropsCountWhenTheirIconArrives) {
  startRun();
  step(2);
  struct Case {
    std::string_view type;
    int* field;
  };
  const Case cases[] = {{zolvi::DropType::DropRedY, &ZVPlayer.RedPorpNum},
                        {zolvi::DropType::DropBlueY, &ZVPlayer.BluePorpNum},
                        {zolvi::DropType::DropBtt, &ZVPlayer.BbtNum},
                        {zolvi::DropType::DropFxx, &ZVPlayer.FxxNum},
                        {zolvi::DropType::DropDiamond, &ZVPlayer.DiamondNum}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    const int before = *c.field;
    core::message.sendMessage(core::MsgPayload(std::string(zolvi::MsgType::GetSomeDrop))
                                  .set("dropType", std::string(c.type))
                                  .set("pos", engine::Vec2(400, 400)));
    step(20);
    EXPECT_EQ(*c.field, before) << "still flying";
    step(20);
    EXPECT_EQ(*c.field, before + 1);
  }
  EXPECT_EQ(ctor().redpropNN->getNums(), core::NumNode::Value(1));
  // Unknown drop types do nothing.
  core::message.sendMessage(core::MsgPayload(std::string(zolvi::MsgType::GetSomeDrop))
                                .set("dropType", std::string("9"))
                                .set("pos", engine::Vec2(400, 400)));
  step(40);
  EXPECT_FALSE(h.find("dropIcon"));
}

TEST_F(RunPlayTest, PauseButtonAndBackgroundOpenThePauseView) {
  startRun();
  step(5);
  auto pause = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "pausebtn");
  ASSERT_TRUE(pause);
  tapWidget(*pause);
  ASSERT_TRUE(ZolviTemp.isPause);
  auto* view = findOfKind<zolvi::PauseView>(h.scene().get());
  ASSERT_TRUE(view);
  const float x = actor().getPositionX();
  step(20);
  EXPECT_FLOAT_EQ(actor().getPositionX(), x) << "the world is frozen";
  // Going to the background with the view open changes nothing.
  core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterBackground));
  EXPECT_TRUE(ZolviTemp.isPause);
  EXPECT_EQ(findOfKind<zolvi::PauseView>(h.scene().get()), view);
  ctor().onPauseClick();  // what continue does
  EXPECT_FALSE(findOfKind<zolvi::PauseView>(h.scene().get()));
  // Going to the background during a run pauses it.
  core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterBackground));
  EXPECT_TRUE(ZolviTemp.isPause);
  EXPECT_TRUE(findOfKind<zolvi::PauseView>(h.scene().get()));
}


// Retry and the way back to the main menu replace the run's scene only when the frame of the click
// ends; until then the old run stays paused, so a countdown with less than a frame left cannot run
// out and record a wrong answer, and neither the runner nor the world moves.
TEST_F(RunPlayTest, LeavingFromThePauseViewAdvancesNothingOfTheOldRun) {
  for (const char* button : {"retryButton", "backButton"}) {
    SCOPED_TRACE(button);
    h.director().reset();  // so that the run starts at once
    auto q = startWithQuestion("4+4");
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->isruncd);
    const auto oldScene = h.scene();
    auto oldLogic = zolvi::ZolviGlobal.tgLayer.lock();
    auto oldCtor = oldLogic->ctorui.lock();
    const int wrong = ZVPlayer.AddErrorNum, reached = ZVPlayer.AllGetNum;
    const auto notebook = ZVPlayer.AddWQuestion;
    auto pause = engine::ui::LayoutReader::seek<engine::ui::Widget>(oldCtor->root().get(), "pausebtn");
    ASSERT_TRUE(pause);
    tapWidget(*pause);
    ASSERT_TRUE(ZolviTemp.isPause);
    oldCtor->timenow = 1.0;  // less than a frame of the countdown left
    const float runnerX = oldLogic->actor->getPositionX();
    const float worldX = oldLogic->mapLayer->getPositionX();
    auto leave = h.find(button);
    ASSERT_TRUE(leave);
    tapWidget(*leave);
    ASSERT_NE(h.scene(), oldScene) << "the click did not leave the run";
    EXPECT_FALSE(q->hasReply) << "the old run's countdown ran out after the click";
    EXPECT_EQ(oldCtor->timenow, 1.0);
    EXPECT_EQ(ZVPlayer.AddErrorNum, wrong);
    EXPECT_EQ(ZVPlayer.AddWQuestion, notebook);
    EXPECT_EQ(ZVPlayer.AllGetNum, reached);
    EXPECT_EQ(oldLogic->actor->getPositionX(), runnerX);
    EXPECT_EQ(oldLogic->mapLayer->getPositionX(), worldX);
    if (std::string(button) == "retryButton") {
      // The new run itself starts unpaused.
      EXPECT_FALSE(ZolviTemp.isPause);
      EXPECT_GE(stepUntil([&] { return ZolviTemp.backMove; }, 600), 0);
    }
  }
}

}  // namespace
