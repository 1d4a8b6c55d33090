// Digits typed as soon as the runner is held by a question count for that question, on the ground
// row and on the ladder row: a slow bot that types only once the world stands before a question
// plays levels of every map, and in no frame does the runner stand at the gate of an unanswered
// question of its row that is not the current one (the frames in which a digit would be dropped).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RunFixture.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"

namespace {

using zolvi::Actor;
using zolvi::QuestingType;
using zolvi::ZolviTemp;
using zolvitest::RunFixture;

struct Level {
  int map;
  int level;
};
// ctest lists each level by its map and number, not by the bytes of the struct.
void PrintTo(const Level& l, std::ostream* os) { *os << "map " << l.map << " level " << l.level; }

class HeldEntry : public RunFixture, public ::testing::WithParamInterface<Level> {
 protected:
  void logicStep() {
    h.clock().setProcessMs(h.clock().processMs() + 1000.0 / 60.0);
    h.clock().setWallSeconds(h.clock().wallSeconds() + 1.0 / 60.0);
    engine::director().update();
  }
  template <typename T>
  T* dialog() {
    return h.scene() ? findOfKind<T>(h.scene().get()) : nullptr;
  }
  bool resultOpen() { return dialog<zolvi::Success>() || dialog<zolvi::Current>() || dialog<zolvi::Failure>(); }
};

TEST_P(HeldEntry, DigitsTypedWhileTheRunnerStandsAtAQuestionCountForIt) {
  const Level lv = GetParam();
  startRun({lv.map, lv.level, 1 + lv.map % 5});
  int answeredAtHold = 0, ladderTop = 0;
  for (int i = 0; i < 30000 && !resultOpen(); ++i) {
    logicStep();
    auto& a = actor();
    const engine::Vec2 right = a.getRightBottomPos(), left = a.getLeftBottomPos();
    const bool onTop = a.CurPosState == Actor::PosState::LadderTop;
    for (const auto& q : world().questions) {
      // Resolved questions hold nobody any more (the beaten boss stays in the world unanswered).
      if (q->hasReply || q->isResolved() || q->beforFailed()) continue;
      const bool topRow = q->questModel->posType == QuestingType::laddertop;
      const bool atGate = q->leftX() - zolvi::EndlessLayer::kGateReach <= right.x && q->rightX() >= left.x;
      if (topRow == onTop && atGate) {
        ASSERT_EQ(cq(), q) << "frame " << i << ": the runner stands at question " << q->questModel->curqc
                           << (topRow ? " (ladder row)" : " (ground row)") << " which is not current";
      }
    }
    // A slow child: types only once the world stands before the question.
    auto q = cq();
    if (!q || q->hasReply || q->isResolved() || !logic().IsPause) continue;
    auto answer = answerOf(*q);
    if (!answer) continue;
    ctor().onCleanClick();
    for (char c : *answer) ctor().enterNum(c - '0');
    ASSERT_TRUE(q->isResolved() && q->state) << "the digits typed at the hold did not count: "
                                             << q->questModel->queststr << " = " << *answer;
    ++answeredAtHold;
    ladderTop += q->questModel->posType == QuestingType::laddertop;
  }
  EXPECT_GT(answeredAtHold, 0);
  RecordProperty("answeredAtTheHold", answeredAtHold);
  RecordProperty("onTheLadderRow", ladderTop);
}

INSTANTIATE_TEST_SUITE_P(OneLevelOfEachMap, HeldEntry,
                         ::testing::Values(Level{1, 5}, Level{2, 4}, Level{3, 3}, Level{4, 2}, Level{5, 1}, Level{6, 5},
                                           Level{7, 3}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           return "map" + std::to_string(info.param.map) + "_level" + std::to_string(info.param.level);
                         });

}  // namespace
