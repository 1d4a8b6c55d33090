// The logic layer's walk over the questions in a real run: which question is current and when its
// countdown starts, which row is drawn grey, whose gate halts the world, the run's end when the
// runner falls off the bottom of the screen, and the runner's state once the run is over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuestionRunFixture.h"
#include "support/CapturedLog.h"
#include "zolvi/entity/Grounds.h"
#include "zolvi/entity/question/Questions.h"

namespace {

using zolvi::Actor;
using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::ZolviTemp;

class LogicSweepTest : public QuestionRunFixture {
 protected:
  void frame() { runUntil([] { return false; }, 1); }
  // Lets the runner land and run until it stands at its scroll lock, a quarter of the screen.
  void runIn() {
    ASSERT_GE(runUntil([&] { return actor().CurState == Actor::State::MOVE && world().getPositionX() < -40; }, 600), 0);
  }

  testsupport::CapturedLog log;
};

// A question stands behind the runner while no other is current: it becomes current (its left edge
// is on screen) but its countdown never starts and it is never reached, since the runner has passed it.
TEST_F(LogicSweepTest, TheCountdownStartsOnlyForAQuestionStillAheadOfTheRunner) {
  startRun();
  runIn();
  ASSERT_FALSE(cq());
  auto behind = placeNormal("3+1", actor().getPositionX() - 240);
  ASSERT_TRUE(behind);
  ASSERT_LT(behind->rightX(), actor().getLeftBottomPos().x) << "the fixture: wholly behind the runner";
  ASSERT_GE(behind->leftX() + world().getPositionX(), 0) << "the fixture: wholly on screen";
  frame();
  ASSERT_EQ(cq(), behind);
  runUntil([] { return false; }, 10);
  EXPECT_FALSE(behind->isruncd);
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_EQ(ctor().timenow, -1);
  // The same question ahead of the runner counts down at once.
  behind->setPosition(actor().getPositionX() + 400, behind->getPosition().y);
  frame();
  EXPECT_TRUE(behind->isruncd);
  EXPECT_EQ(ZolviTemp.totalN, 1);
}

// The runner meets the gate of a question that is not the current one: its contact counts, but the
// world goes on; only the current question's gate further on halts it.
TEST_F(LogicSweepTest, OnlyTheCurrentQuestionsGateHaltsTheWorld) {
  startRun();
  auto current = placeNormal("6+1", 1000);
  auto other = placeNormal("2+5", 600);  // placed later, so never current while the first is
  frame();
  ASSERT_EQ(cq(), current);
  ASSERT_GE(runUntil([&] { return actor().getRightBottomPos().x >= other->leftX() - 40; }, 600), 0);
  // Through the other one's gate and past its left edge without a halt.
  const int through = runUntil(
      [&] { return logic().IsPause || actor().getRightBottomPos().x > other->leftX() + 30; }, 300);
  ASSERT_GE(through, 0);
  EXPECT_FALSE(logic().IsPause) << "halted at a question that is not current";
  EXPECT_EQ(cq(), current);
  EXPECT_FALSE(other->isruncd);
  // The current one halts it 50 units before its left edge.
  ASSERT_EQ(nextHalt(600), current);
  EXPECT_NEAR(actor().getRightBottomPos().x, current->leftX() - 50, 10);
}

// A twin gap, wide enough to fall through without touching its far edge, answered wrong at its first
// question: the run ends in the frame after the runner's y first goes below 0.
TEST_F(LogicSweepTest, TheRunEndsAsSoonAsTheRunnerIsBelowTheScreen) {
  startRun({4, 1, 1, zolvi::PlayType::Challenge, false});
  world().nextQuestx = 1e12;  // no question of the scheduler's in the way
  auto model = [&](QuestingActionType action) {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->posType = QuestingType::ladderbelow;
    m->questType = QuestingType::gaps;
    m->actionType = action;
    m->queststr = "12+34";
    m->sign = "+";
    m->curqc = ++placed_;
    m->time = 5000;
    return m;
  };
  world().layGap(model(QuestingActionType::twojump), [&] { return model(QuestingActionType::onSecondJump); });
  auto q = nextHalt(2000);
  ASSERT_TRUE(q);
  typeEntry(wrongOf(*q));
  int below = -1, over = -1;
  for (int f = 0; f < 900 && over < 0; ++f) {
    frame();
    if (logic().IsGameOver) over = f;
    else if (below < 0 && actor().getPositionY() < 0) below = f;
  }
  ASSERT_GE(below, 0) << "the runner never fell below the screen; the run ended at y " << actor().getPositionY();
  EXPECT_EQ(over, below + 1);
  EXPECT_EQ(log.count("gameover info:人物掉到屏幕外了"), 1);
  EXPECT_EQ(log.count("gameover info:"), 1);
}

// The runner on the step of a rightly answered gap runs head first into a piece of road hanging
// over it: the road knocks it dead, and the step under its feet, asked later in the same frame,
// leaves it standing (STOP) instead of setting it running again.
TEST_F(LogicSweepTest, AfterTheRunEndsAPlatformUnderTheRunnerStopsIt) {
  auto q = findInRun(4, QuestingType::gaps, QuestingActionType::onejump);
  ASSERT_NE(q, nullptr) << "no one-jump gap in five levels of map 4";
  typeEntry(*answerOf(*q));
  auto onStep = [&] { return actor().getLeftBottomPos().y >= q->topY() && actor().CurState == Actor::State::MOVE; };
  ASSERT_GE(runUntil(onStep, 200), 0);
  ASSERT_LT(actor().getRightBottomPos().x + 30, q->rightX()) << "the fixture: room on the step";
  const float feet = actor().getLeftBottomPos().y;
  zolvi::Grounds::create(zolvi::GroundType::Last, 0, actor().getRightBottomPos().x + 4, world().buildings,
                                        &world(), 0, 0, world().mapConfig->depth);
  auto piece = world().buildings.back();
  piece->setPosition(piece->getPosition().x, feet + 40 + piece->contentSize.height / 2);
  ASSERT_GE(runUntil([&] { return logic().IsGameOver; }, 60), 0);
  EXPECT_EQ(log.count("gameover info:MoveBack"), 1);
  EXPECT_EQ(actor().CurState, Actor::State::STOP);
  runUntil([] { return false; }, 30);
  EXPECT_EQ(actor().CurState, Actor::State::STOP);
}

// The runner falls onto the road at the start of a run, its middle already past the middle of a
// question standing across its path. Before the first answer of the app's life that question is
// asked as usual and halts the world at once, in mid-fall; after it, a falling runner is asked only
// about questions whose middle is still ahead of its own, so it falls on without a halt.
TEST_F(LogicSweepTest, AFallingRunnerIsAskedOnlyAboutQuestionsAheadOnceAnAnswerWasGiven) {
  for (bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "after the first answer" : "before any answer");
    h.director().reset();
    startRun({1, 1, 1, zolvi::PlayType::Challenge, answered});
    world().nextQuestx = 1e12;
    auto q = placeNormal("1+1", 0);
    ASSERT_TRUE(q);
    q->setPosition(actor().getCenterPos().x - 20, q->getPosition().y);
    ASSERT_GE(q->rightX(), actor().getLeftBottomPos().x) << "the fixture: across the runner's path";
    bool haltedFalling = false;
    const int landed = runUntil(
        [&] {
          haltedFalling = haltedFalling || (logic().IsPause && actor().CurState == Actor::State::DROP);
          return haltedFalling || actor().CurState == Actor::State::MOVE;
        },
        300);
    ASSERT_GE(landed, 0);
    EXPECT_EQ(haltedFalling, !answered);
    if (!answered) {
      EXPECT_EQ(cq(), q);
    }
  }
}

// A question of the ladder row stands ahead while the runner runs on the ground: it is drawn grey
// and never becomes current; a ground-row question placed after it does.
TEST_F(LogicSweepTest, OnTheGroundTheLadderRowIsOutOfReach) {
  startRun();
  runIn();
  auto m = std::make_shared<zolvi::QuestModel>();
  m->posType = QuestingType::laddertop;
  m->questType = QuestingType::normal;
  m->actionType = QuestingActionType::nojump;
  m->queststr = "4+4";
  m->sign = "+";
  m->curqc = ++placed_;
  m->time = 15000;
  auto& map = world();
  zolvi::Questions::createAQuest(m, map, map.questions, map.buildings,
                                 engine::Vec2(actor().getPositionX() + 300, 466));
  ASSERT_FALSE(map.questions.empty());
  auto top = map.questions.back();
  ASSERT_EQ(top->questModel->posType, QuestingType::laddertop);
  auto ground = placeNormal("5+5", actor().getPositionX() + 700);
  frame();
  EXPECT_FALSE(top->canReach) << "the ladder row is drawn grey";
  EXPECT_TRUE(ground->canReach);
  EXPECT_EQ(cq(), ground);
  // The runner passes under it without a halt, and halts at the ground row's question.
  EXPECT_EQ(nextHalt(600), ground);
  EXPECT_GT(actor().getLeftBottomPos().x, top->rightX());
  EXPECT_FALSE(top->canReach);
}

// Map 7 level 5 opens with its ladder section. A ground-row question is current when the runner
// climbs onto the ladder row: it stops being current there and is drawn grey, its countdown stops,
// and the ladder row's questions become current and halt the runner in turn. Once the runner is
// down again, after the ladder row's questions, the once-a-run case of the way down is spent.
TEST_F(LogicSweepTest, TheRowTheRunnerLeavesLosesItsCurrentQuestion) {
  using P = Actor::PosState;
  startRun({7, 5, 1, zolvi::PlayType::Challenge, false});
  auto ladder = playUntil(QuestingType::ladder);
  ASSERT_TRUE(ladder) << "no ladder question on map 7 level 5";
  typeEntry(*answerOf(*ladder));
  auto below = placeNormal("1+8", actor().getPositionX() + 600);
  ASSERT_GE(runUntil([&] { return cq() == below && ctor().timenow > 0; }, 60), 0);
  ASSERT_EQ(actor().CurPosState, P::LadderDown);
  ASSERT_GE(runUntil([&] { return actor().CurPosState == P::LadderTop; }, 600), 0) << "never up on the ladder row";
  frame();
  EXPECT_NE(cq(), below);
  EXPECT_FALSE(below->canReach) << "the ground row is drawn grey from the ladder row";
  EXPECT_EQ(ctor().timenow, -1) << "its countdown stopped";
  EXPECT_FALSE(below->hasReply);
  // The ladder row's questions, one after another, each halting the runner up there.
  int up = 0;
  for (int n = 0; n < 12; ++n) {
    auto q = nextHalt();
    ASSERT_TRUE(q);
    if (q->questModel->posType != QuestingType::laddertop) break;
    SCOPED_TRACE(::testing::Message() << "ladder-row question " << q->questModel->curqc);
    EXPECT_EQ(actor().CurPosState, P::LadderTop);
    EXPECT_TRUE(q->canReach);
    EXPECT_FALSE(below->canReach);
    ++up;
    EXPECT_FALSE(ZolviTemp.laderFlag);
    typeEntry(*answerOf(*q));
  }
  EXPECT_GT(up, 0) << "no ladder-row question ever became current";
  EXPECT_EQ(actor().CurPosState, P::LadderDown) << "back on the ground row";
  EXPECT_GE(ZolviTemp.totalN, ZolviTemp.beforeLaderNum + ZolviTemp.laderNum);
  EXPECT_TRUE(ZolviTemp.laderFlag);
}

}  // namespace
