// Question objects in a real run, answered on the keypad: a monster jumped over or eating the
// runner, the boss's result or failure while the world stands, and gaps crossed or fallen into.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QuestionRunFixture.h"
#include "support/CapturedLog.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ReviveTip.h"

namespace {

using zolvi::QuestingActionType;
using zolvi::QuestingType;

// The waits are bounded frame counts: runUntil gives the frame on which its condition held, or -1
// when the limit passed, so ASSERT_GE(..., 0) turns a wait that ran out into a failure.
class QuestionRunTest : public QuestionRunFixture {
 protected:
  float feet() { return actor().getLeftBottomPos().y; }

  // The tests count `gameover info:` lines here, which tells both the cause of a game over and how
  // often it was announced.
  testsupport::CapturedLog log;
};

TEST_F(QuestionRunTest, AMonsterAnsweredRightIsJumpedOver) {
  startRun({3, 1, 1, zolvi::PlayType::Challenge, false});
  auto q = placeQuestion(QuestingType::monster, QuestingActionType::onejump, "6+7", 700);
  // The placed monster has to be the question that halts the run, or the entry below would answer
  // a different one.
  ASSERT_EQ(nextHalt(), q);
  typeEntry("13");
  EXPECT_TRUE(q->state);
  float highest = feet();
  const float ground = feet();
  // The condition also records the peak height on each frame before it decides. It stops at a game
  // over as well, so a death shows up in the check below rather than as a time-out.
  ASSERT_GE(runUntil(
                [&] {
                  highest = std::max(highest, feet());
                  return actor().getLeftBottomPos().x > q->rightX() + 100 || logic().IsGameOver;
                },
                600),
            0);
  EXPECT_FALSE(logic().IsGameOver);
  EXPECT_GE(highest, q->topY() + 15) << "it went over the monster, not through it";
  EXPECT_FALSE(std::dynamic_pointer_cast<zolvi::QMonster>(q)->IsDead);
  // Landing takes both the MOVE state and feet within 1 of the starting height.
  ASSERT_GE(runUntil([&] { return actor().CurState == zolvi::Actor::State::MOVE && feet() <= ground + 1; }, 300), 0);
}

TEST_F(QuestionRunTest, AMonsterAnsweredWrongEatsTheRunner) {
  startRun({3, 1, 1, zolvi::PlayType::Challenge, false});
  auto q = std::dynamic_pointer_cast<zolvi::QMonster>(
      placeQuestion(QuestingType::monster, QuestingActionType::onejump, "6+7", 700));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(nextHalt(), q);
  typeEntry("5");  // wrong, resolved at the time-out
  // 1200 frames are 20 seconds on the run's clock, which leaves room for the question's own time
  // to run out.
  ASSERT_GE(runUntil([&] { return logic().IsGameOver; }, 1200), 0);
  EXPECT_TRUE(q->IsDead);
  EXPECT_TRUE(q->IsReturn);
  EXPECT_EQ(log.count("gameover info:Eat"), 1);
  ASSERT_GE(runUntil([&] { return onScene<zolvi::ReviveTip>(); }, 10), 0);
  // This predicate cannot hold, so the call simply plays about two seconds; a second game over in
  // that time would raise the count checked next.
  runUntil([] { return false; }, 120);
  EXPECT_EQ(log.count("gameover info:"), 1);
  EXPECT_FALSE(logic().IsMonsterPause);
}

TEST_F(QuestionRunTest, TheBossAnsweredRightOpensSuccessWhileTheWorldStands) {
  startRun({2, 3, 4, zolvi::PlayType::Challenge, false});
  auto q = std::dynamic_pointer_cast<zolvi::QBoss>(
      placeQuestion(QuestingType::boss, QuestingActionType::nojump, "3+5", 700));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(nextHalt(), q);
  // Read at the halt, so the later comparison shows that neither the answer nor the result dialog
  // counts another question.
  const int reached = zolvi::ZolviTemp.totalN;
  const float x = actor().getPositionX();
  typeEntry("8");
  // 3+5 is 8, and a right entry is resolved by the time typeEntry returns, without waiting for the
  // time-out.
  EXPECT_TRUE(q->isDefeating());
  ASSERT_GE(runUntil([&] { return onScene<zolvi::Success>(); }, 400), 0);
  EXPECT_LT(actor().getPositionX() - x, 20.f) << "the boss keeps the runner in front of it";
  EXPECT_TRUE(logic().IsPause);
  EXPECT_EQ(zolvi::ZolviTemp.totalN, reached);
  EXPECT_FALSE(onScene<zolvi::ReviveTip>());
  EXPECT_FALSE(logic().IsGameOver);
}

TEST_F(QuestionRunTest, TheBossAnsweredWrongEndsTheRunInFailureWithoutTheReviveOffer) {
  startRun({2, 3, 4, zolvi::PlayType::Challenge, false});
  auto q = std::dynamic_pointer_cast<zolvi::QBoss>(
      placeQuestion(QuestingType::boss, QuestingActionType::nojump, "3+5", 700));
  ASSERT_EQ(nextHalt(), q);
  typeEntry("9");
  ASSERT_GE(runUntil([&] { return q->isFailing(); }, 1000), 0);
  // The game over has to follow the boss's failing state within two frames.
  ASSERT_GE(runUntil([&] { return logic().IsGameOver; }, 2), 0);
  EXPECT_EQ(actor().CurState, zolvi::Actor::State::DIE);
  // Frames are counted from the game over, so 58 to 62 of them put the failure dialog about one
  // second later at 60 a second.
  const int f = runUntil([&] { return onScene<zolvi::Failure>(); }, 120);
  EXPECT_GE(f, 58);
  EXPECT_LE(f, 62);
  // Another second is played so that a late revive offer or success dialog would be caught too.
  runUntil([] { return false; }, 60);
  EXPECT_FALSE(onScene<zolvi::ReviveTip>());
  EXPECT_FALSE(onScene<zolvi::Success>());
}

TEST_F(QuestionRunTest, ARightOneJumpGapIsAStepAndAWrongOneGivesWay) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    // findInRun resets the director and starts a new run, so the wrong pass does not inherit
    // anything from the right one's position or state.
    auto q = findInRun(4, QuestingType::gaps, QuestingActionType::onejump);
    ASSERT_NE(q, nullptr) << "no one-jump gap in five levels of map 4";
    const float ground = feet();
    if (right) {
      typeEntry(*answerOf(*q));
      // Up onto the step, along it, off its right edge and down onto the ground beyond.
      ASSERT_GE(runUntil([&] { return feet() >= q->topY() && actor().CurState == zolvi::Actor::State::MOVE; }, 200), 0);
      // The centre passing the right edge marks the end of the step; the next wait then looks for
      // the runner moving again below the step's top.
      ASSERT_GE(runUntil([&] { return actor().getCenterPos().x >= q->rightX(); }, 300), 0);
      ASSERT_GE(runUntil([&] { return actor().CurState == zolvi::Actor::State::MOVE && feet() < q->topY(); }, 300), 0);
      EXPECT_NEAR(feet(), ground, 10.f);
      EXPECT_FALSE(logic().IsGameOver);
    } else {
      typeEntry(wrongOf(*q));
      // A wrong entry gets its reply at the time-out, hence the 1000 frames, close to 17 seconds.
      ASSERT_GE(runUntil([&] { return q->hasReply; }, 1000), 0);
      // Nothing holds it over the gap: it drops below the road it ran on.
      ASSERT_GE(runUntil([&] { return feet() < ground - 30 || logic().IsGameOver; }, 200), 0);
      EXPECT_FALSE(q->state);
    }
  }
}

TEST_F(QuestionRunTest, ARightGapWithoutAJumpIsRunAcrossAtGroundHeight) {
  std::shared_ptr<zolvi::Question> q;
  for (int map : {4, 5, 6, 7}) {
    // Each map gets up to five levels, and the first that halts the runner at such a gap ends the
    // search.
    if ((q = findInRun(map, QuestingType::gaps, QuestingActionType::gapnojump))) break;
  }
  ASSERT_NE(q, nullptr) << "no gap without a jump on maps 4 to 7";
  const float y = actor().getPositionY();
  typeEntry(*answerOf(*q));
  float lowest = y, highest = y;
  // Both extremes are tracked up to 20 past the gap, because a dip or hop that recovered in time
  // would not show in the final height.
  ASSERT_GE(runUntil(
                [&] {
                  lowest = std::min(lowest, actor().getPositionY());
                  highest = std::max(highest, actor().getPositionY());
                  return actor().getLeftBottomPos().x > q->rightX() + 20 || logic().IsGameOver;
                },
                400),
            0);
  EXPECT_FALSE(logic().IsGameOver);
  EXPECT_NEAR(lowest, y, 1.f);
  EXPECT_NEAR(highest, y, 1.f);
}

}  // namespace
