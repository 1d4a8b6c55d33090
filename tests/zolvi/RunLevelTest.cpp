// Whole runs on the virtual clock: the reference start of map 1 level 1 checked frame by frame,
// bots that answer right to the boss on every map, a wrong answer leading to the revive offer, the
// revive itself, the boss answered twice, and the second question of a twin gap after a wrong first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "RunFixture.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"
#include "core/components/NumNode.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/wrongQuestion/ErrorView.h"

namespace {

using zolvi::Actor;
using zolvi::PlayType;
using zolvi::QuestingType;
using zolvi::Question;
using zolvi::ZolviGlobal;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
using zolvitest::RunFixture;
using zolvitest::RunOptions;

constexpr double kFrameMs = 1000.0 / 60.0;

class RunLevelTest : public RunFixture {};

// --- the reference start ----------------------------------------------------------------------

// Map 1 level 1, role 1, `state` false, on a 1024-wide screen. The runner starts at (0, 384 + 85),
// falls 6 a frame while moving 4 a frame; the start piece's contact top is the map's ground height
// 113 plus half of (240 - depth 80), so the feet (85 below the centre) are first inside it, at 192,
// in the 33rd frame. The quarter-width lock line 256 is reached in frame 64. The first slot lies at
// 1024 + 500, so the first question comes when the world has scrolled 500 (runner x 756, frame 189).
TEST_F(RunLevelTest, ReferenceStartOfMapOneLevelOne) {
  startRun({1, 1, 1, PlayType::Challenge, false});
  EXPECT_FLOAT_EQ(actor().getPositionX(), 0.f);
  EXPECT_FLOAT_EQ(actor().getPositionY(), 469.f);

  int landing = -1, scroll = -1, placed = -1, current = -1, countdown = -1, halted = -1;
  std::shared_ptr<Question> first;
  for (int frame = 1; frame <= 700 && halted < 0; ++frame) {
    step();
    if (landing < 0 && actor().CurState == Actor::State::MOVE) {
      landing = frame;
      EXPECT_FLOAT_EQ(actor().getPositionY(), 277.f) << "the feet stand on the contact top 193 - 1";
      EXPECT_FLOAT_EQ(actor().getPositionX(), 132.f);
    }
    if (scroll < 0 && ZolviTemp.backMove) scroll = frame;
    if (placed < 0 && !world().questions.empty()) {
      placed = frame;
      first = world().questions.front();
    }
    if (current < 0 && cq()) {
      current = frame;
      EXPECT_EQ(cq(), first);
    }
    if (countdown < 0 && first && first->isruncd) countdown = frame;
    if (halted < 0 && logic().IsPause) halted = frame;
  }
  EXPECT_EQ(landing, 33);
  EXPECT_EQ(scroll, 64);
  EXPECT_EQ(placed, 189);
  ASSERT_TRUE(first);

  // From the question's own box: the sweep of frame n sees the world as frame n - 1 left it, with
  // the runner at x = 4 (n - 1) and the world scrolled by 256 - 4 (n - 1).
  const double left = first->leftX(), right = first->rightX();
  auto firstFrameWith = [](auto cond) {
    for (int n = 1; n < 5000; ++n)
      if (cond(4.0 * (n - 1), 256.0 - 4.0 * (n - 1))) return n;
    return -1;
  };
  const int expectCurrent = std::max(190, firstFrameWith([&](double, double adj) { return left + adj <= 1024; }));
  const int expectCountdown =
      firstFrameWith([&](double x, double adj) { return right + adj <= 1024 && first->pos.x > x; });
  // The gate answers Pause once the right foot (x + 65) is within 50 of the left edge; the halt
  // shows from that frame on.
  const int expectHalt = firstFrameWith([&](double x, double) { return left - 50 <= x + 65; });
  RecordProperty("current", current);
  RecordProperty("countdown", countdown);
  RecordProperty("halted", halted);
  RecordProperty("firstKind", std::string(zolvi::name(first->questModel->questType)));
  EXPECT_EQ(current, expectCurrent);
  EXPECT_EQ(countdown, std::min(expectCountdown, expectHalt));
  EXPECT_EQ(halted, expectHalt);
  EXPECT_EQ(ZolviTemp.totalN, 1);
  EXPECT_EQ(ZVPlayer.AllGetNum, 1);

  // Halted: the world and the runner stand while the countdown runs on.
  const float x = actor().getPositionX();
  const float mapX = world().getPositionX();
  const double left0 = ctor().timenow;
  step(30);
  EXPECT_FLOAT_EQ(actor().getPositionX(), x);
  EXPECT_FLOAT_EQ(world().getPositionX(), mapX);
  EXPECT_FALSE(ZolviTemp.backMove);
  EXPECT_NEAR(ctor().timenow, left0 - 30 * kFrameMs, 1e-6);
}

// --- bots ---------------------------------------------------------------------------------------

class BotTest : public RunLevelTest {
 protected:
  // Plays right answers until the boss is current; false on a revive offer or when stuck.
  bool playRightToBoss(int maxFrames = 20000) {
    int frames = 0;
    while (frames < maxFrames) {
      if (reviveOfferOpen() || logic().IsGameOver) return false;
      auto q = cq();
      if (q && q->questModel->questType == QuestingType::boss) return true;
      // Answered once its countdown runs, so that every question counts as reached.
      if (q && q->isruncd) {
        if (std::getenv("ZOLVI_BOT_TRACE"))
          std::fprintf(stderr, "frame %d n=%d %s/%s %s x=%.0f y=%.0f st=%d\n", frames, ZolviTemp.totalN,
                       std::string(zolvi::name(q->questModel->questType)).c_str(),
                       std::string(zolvi::name(q->questModel->actionType)).c_str(), q->questModel->queststr.c_str(),
                       actor().getPositionX(), actor().getPositionY(), static_cast<int>(actor().CurState));
        auto a = answerOf(*q);
        if (!a) return false;
        typeEntry(*a);
        frames += 2 * static_cast<int>(a->size());
        continue;
      }
      step();
      ++frames;
    }
    return false;
  }
};

TEST_F(BotTest, RightAnswersPlayMapOneLevelOneToTheBossAndTheBossCountsOnce) {
  startRun({1, 1, 1, PlayType::Challenge, false});
  ASSERT_TRUE(playRightToBoss());
  auto boss = cq();
  EXPECT_EQ(ZolviTemp.totalN, boss->isinsertGet ? 20 : 19);
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  untilCountdown();
  const int right = ZVPlayer.AddRightNum;
  const auto rightq = ZolviTemp.rightq->size();
  typeEntry(*answerOf(*boss));
  EXPECT_EQ(ZVPlayer.AddRightNum, right + 1);
  EXPECT_FALSE(ctor().isUpdating());
  // The boss becomes current again; a second right entry changes nothing.
  stepUntil([&] { return cq() == boss; }, 300);
  typeEntry(*answerOf(*boss));
  EXPECT_EQ(ZVPlayer.AddRightNum, right + 1);
  EXPECT_EQ(ZolviTemp.rightq->size(), rightq + 1);
  EXPECT_FALSE(reviveOfferOpen());
  // The defeat sequence ends in the level's result dialog, never in the revive offer.
  EXPECT_GE(stepUntil([&] { return findOfKind<zolvi::Success>(h.scene().get()) != nullptr; }, 1200), 0);
  EXPECT_FALSE(reviveOfferOpen());
  // The sweep took out what scrolled off: the lists stay short over a whole level.
  EXPECT_LT(world().buildings.size(), 40u);
  EXPECT_LT(world().questions.size(), 10u);
  for (const auto& b : world().buildings) EXPECT_GE(b->pos.x + world().getPositionX() + b->contentSize.width, -60);
}

TEST_F(BotTest, AWrongBossAnswerEndsInTheFailureDialogWithoutARevive) {
  engine::setPlatformName("mac");
  startRun({2, 1, 3, PlayType::Challenge, true});
  ASSERT_TRUE(playRightToBoss());
  auto boss = cq();
  untilCountdown();
  typeEntry(wrongOf(*boss));
  ASSERT_GE(stepUntil([&] { return boss->isResolved(); }, 400), 0);
  EXPECT_FALSE(boss->state);
  EXPECT_EQ(ZVPlayer.ReduceErrorNum, 1) << "map 2 practises subtraction";
  EXPECT_GE(stepUntil([&] { return findOfKind<zolvi::Failure>(h.scene().get()) != nullptr; }, 300), 0);
  EXPECT_TRUE(logic().IsGameOver);
  EXPECT_FALSE(reviveOfferOpen());
}

// The run state points at the run's objects without keeping them: once the run scene is gone,
// neither the logic layer nor the current question can be reached any more.
TEST_F(BotTest, NothingOfTheRunOutlivesItsScene) {
  startRun();
  auto q = placeNormal("1+1", 600);
  step(2);
  ASSERT_EQ(cq(), q);
  q.reset();
  h.director().replaceScene(engine::Scene::create());
  step(2);
  EXPECT_TRUE(ZolviGlobal.tgLayer.expired());
  EXPECT_TRUE(ZolviTemp.cq.expired());
}

class EveryMapBotTest : public BotTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMapBotTest, RightAnswersReachTheBossWithoutARevive) {
  const int map = GetParam();
  startRun({map, map == 1 ? 1 : 3, 1 + (map % 5), PlayType::Challenge, true});
  EXPECT_TRUE(playRightToBoss()) << "map " << map;
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_FALSE(reviveOfferOpen());
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMapBotTest, ::testing::Range(2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "map" + std::to_string(info.param); });

// Every answer wrong on map 1 level 1 (no gaps there: wrong plain questions cost only the record,
// until a monster eats the runner). The short answer time of the "mac" platform keeps it quick.
TEST_F(BotTest, WrongAnswersReachTheReviveOfferWithCountersAndNotebook) {
  engine::setPlatformName("mac");
  startRun({1, 1, 2, PlayType::Challenge, false});
  std::vector<std::string> wrongTexts;
  for (int guard = 0; guard < 25 && !reviveOfferOpen(); ++guard) {
    if (stepUntil([&] { return (cq() && cq()->isruncd) || reviveOfferOpen(); }, 4000) < 0) break;
    if (reviveOfferOpen()) break;
    auto q = cq();
    typeEntry(wrongOf(*q));
    ASSERT_GE(stepUntil([&] { return q->isResolved() || reviveOfferOpen(); }, 400), 0);
    if (q->isResolved()) wrongTexts.push_back(q->questModel->queststr);
  }
  ASSERT_GE(stepUntil([&] { return reviveOfferOpen(); }, 2000), 0) << "no revive offer";
  EXPECT_TRUE(logic().IsGameOver);
  const int wrongs = static_cast<int>(wrongTexts.size());
  ASSERT_GT(wrongs, 0);
  EXPECT_EQ(ZVPlayer.AddErrorNum, wrongs);
  EXPECT_EQ(ZVPlayer.AddRightNum, 0);
  EXPECT_EQ(static_cast<int>(ZolviTemp.errorq->size()), wrongs);
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_EQ(ZVPlayer.AllGetNum, ZolviTemp.totalN);
  // The notebook: newest first, each text once.
  std::vector<std::string> expected;
  for (auto it = wrongTexts.rbegin(); it != wrongTexts.rend(); ++it)
    if (std::find(expected.begin(), expected.end(), *it) == expected.end()) expected.push_back(*it);
  EXPECT_EQ(ZVPlayer.AddWQuestion, expected);
  // All of it on disk.
  const auto& saved = core::userData["zolviData"];
  EXPECT_EQ(saved[ZVPlayer.keys.AddErrorNum].get<int>(), wrongs);
  EXPECT_EQ(saved[ZVPlayer.keys.AddWQuestion].get<std::vector<std::string>>(), expected);
  shot("revive_offer");
}

// A wrong answer to the first question of a twin gap lets the runner fall into the gap: the second
// question never becomes current and its gate no longer holds the runner at ground height.
TEST_F(BotTest, WrongFirstOfATwinGapFallsIntoTheGap) {
  engine::setPlatformName("mac");
  std::vector<std::string> deaths;
  auto previous = engine::setLogSink([&](engine::LogLevel, std::string_view line) {
    if (line.find("gameover info:") != std::string_view::npos) deaths.emplace_back(line);
  });
  startRun({4, 1, 1, PlayType::Challenge, true});
  std::shared_ptr<Question> first;
  for (int guard = 0; guard < 40 && !first; ++guard) {
    auto q = untilCurrent(6000);
    ASSERT_TRUE(q);
    if (q->questModel->questType == QuestingType::gaps && q->questModel->actionType == zolvi::QuestingActionType::twojump) {
      first = q;
      break;
    }
    typeEntry(*answerOf(*q));
  }
  ASSERT_TRUE(first) << "no twin gap came";
  std::shared_ptr<Question> second;
  for (const auto& q : world().questions)
    if (q->hasBefor() && q != first) second = q;
  ASSERT_TRUE(second);
  untilCountdown();
  typeEntry(wrongOf(*first));
  bool secondCurrent = false;
  ASSERT_GE(stepUntil([&] {
              secondCurrent = secondCurrent || cq() == second;
              return reviveOfferOpen();
            }, 3000), 0);
  engine::setLogSink(previous);
  EXPECT_FALSE(secondCurrent);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_NE(deaths[0].find("人物掉到屏幕外了"), std::string::npos) << deaths[0];
}

TEST_F(BotTest, ReviveWithAFlowerPutsTheRunnerOnTheNextGroundAndWithoutOneGoesToTheScore) {
  ZVPlayer.BbtNum = 1;
  startRun({1, 1, 1, PlayType::Challenge, false});
  step(100);
  logic().gameOver("test");
  ASSERT_TRUE(reviveOfferOpen());
  int changes = 0;
  int target = 0;
  core::message.addMessage(&target, std::string(zolvi::MsgType::PropsChange),
                           [&](core::MsgTarget, core::MsgPayload&) { ++changes; }, "count");
  const float x = actor().getPositionX();
  auto piece = world().getNextGroundBuild(x);
  ASSERT_TRUE(piece);
  ASSERT_TRUE(tapNode("okButton"));
  EXPECT_FALSE(reviveOfferOpen());
  EXPECT_EQ(ZVPlayer.BbtNum, 0);
  EXPECT_EQ(core::userData["zolviData"][ZVPlayer.keys.BbtNum].get<int>(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ctor().bbtpropNN->getNums(), core::NumNode::Value(0));
  EXPECT_FALSE(logic().IsGameOver);
  EXPECT_FALSE(ZolviTemp.BossFlag);
  // Placed at the right end of the next ground piece, 100 above its top, and falling from there
  // (the tap's second frame has moved it one step).
  EXPECT_NEAR(actor().getPositionX(), piece->pos.x + piece->contentSize.width / 2, 4.01);
  EXPECT_NEAR(actor().getPositionY(), piece->pos.y + piece->contentSize.height + 100, 8.01);
  EXPECT_TRUE(actor().CurState == Actor::State::JUMPUP2 || actor().CurState == Actor::State::DROP);
  ASSERT_GE(stepUntil([&] { return actor().CurState == Actor::State::MOVE; }, 200), 0) << "lands and runs on";

  // A second death; OK without a flower says so in a floating tip and goes on as Cancel does: to
  // the score view.
  std::vector<std::string> tips;
  int tipTarget = 0;
  core::message.addMessage(
      &tipTarget, core::CoreMesgType::showFloatMsg,
      [&](core::MsgTarget, core::MsgPayload& p) {
        if (auto* text = p.get<std::string>("info")) tips.push_back(*text);
        // By then the score view stands, so the tip opens over it.
        EXPECT_TRUE(findOfKind<zolvi::ScoreView>(h.scene().get()));
      },
      "noFlowerTip");
  logic().gameOver("again");
  ASSERT_TRUE(reviveOfferOpen());
  ASSERT_TRUE(tapNode("okButton"));
  EXPECT_FALSE(reviveOfferOpen());
  EXPECT_TRUE(findOfKind<zolvi::ScoreView>(h.scene().get()));
  EXPECT_TRUE(logic().IsGameOver);
  EXPECT_EQ(tips, std::vector<std::string>{zolvi::EndlessLayer::kNoFlowerTip});
  core::message.removeMessageByTarget(&tipTarget);
}

TEST_F(BotTest, CancelLeadsThroughTheScoreToTheWrongAnswerList) {
  startRun({1, 1, 1, PlayType::Challenge, false});
  auto q = placeNormal("3+4", 600);
  step(2);
  typeEntry("9");
  ctor().timenow = 1;  // the countdown runs out in the next frame
  step();
  ASSERT_EQ(ZolviTemp.errorq->size(), 1u);
  logic().gameOver("test");
  ASSERT_TRUE(tapNode("cancelButton"));
  auto* score = findOfKind<zolvi::ScoreView>(h.scene().get());
  ASSERT_TRUE(score);
  // The score's own Button_7 (the keypad has one too).
  auto toList = engine::ui::LayoutReader::seek<engine::ui::Widget>(score->layout(), "Button_7");
  ASSERT_TRUE(toList);
  tapWidget(*toList);
  EXPECT_TRUE(findOfKind<zolvi::ErrorView>(h.scene().get()));
  shot("wrong_answer_list");
}

// With no ground piece ahead (a damaged world), the revive falls back to the last ground piece.
TEST_F(BotTest, ReviveWithoutGroundAheadUsesTheLastGroundPiece) {
  ZVPlayer.BbtNum = 1;
  startRun();
  step(100);
  auto& list = world().buildings;
  const float limit = actor().getPositionX() + 100;
  std::erase_if(list, [&](const std::shared_ptr<zolvi::Building>& b) {
    const bool ahead = b->isType(zolvi::BuildingType::GroundL) && b->pos.x > limit;
    if (ahead) b->removeFromParent();
    return ahead;
  });
  ASSERT_FALSE(world().getNextGroundBuild(actor().getPositionX()));
  std::shared_ptr<zolvi::Building> last;
  for (const auto& b : list)
    if (b->isType(zolvi::BuildingType::GroundL)) last = b;
  ASSERT_TRUE(last);
  logic().gameOver("test");
  logic().reset();
  EXPECT_FLOAT_EQ(actor().getPositionX(), last->pos.x + last->contentSize.width / 2);
  EXPECT_FLOAT_EQ(actor().getPositionY(), last->pos.y + last->contentSize.height + 100);
  EXPECT_FALSE(logic().IsGameOver);
}

// Retry from the pause view starts the same map and level anew, without a current question.
TEST_F(BotTest, RetryFromThePauseViewStartsTheSameLevelAnew) {
  startRun({3, 2, 4, PlayType::Challenge, true});
  auto q = placeNormal("2+2", 600);
  step(3);
  ASSERT_EQ(cq(), q);
  auto* oldLogic = &logic();
  ctor().onPauseClick();
  ASSERT_TRUE(tapNode("retryButton"));
  step(2);
  ASSERT_TRUE(ZolviGlobal.tgLayer.lock());
  EXPECT_NE(&logic(), oldLogic);
  EXPECT_EQ(h.scene()->getName(), "TollgateScene");
  EXPECT_EQ(ZolviTemp.mapN, 3);
  EXPECT_EQ(ZolviTemp.mapY, 2);
  EXPECT_FALSE(ZolviTemp.isPause);
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_NE(cq(), q);
}

}  // namespace
