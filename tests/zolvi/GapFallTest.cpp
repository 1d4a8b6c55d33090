// Gaps in a real run, laid by the world layer with expressions of a known length: a wrong answer or a
// time-out lets the runner fall into the gap and ends the run, whatever the role's width, the map's
// road and the way the gap is crossed; a right answer still carries every role across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "QuestionRunFixture.h"
#include "engine/base/Log.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/entity/Building.h"

namespace {

using zolvi::Actor;
using zolvi::QuestingActionType;
using zolvi::QuestingType;

enum class Answer { Right, Wrong, TimeOut };
const char* nameOf(Answer a) { return a == Answer::Right ? "right" : a == Answer::Wrong ? "wrong" : "time-out"; }

// What became of the runner at a gap.
struct Outcome {
  bool ended = false;     // the revive offer opened
  std::string cause;      // the game-over cause
  bool dropped = false;   // its feet went below the road's contact top by more than a fall step
  bool crossed = false;   // it ran on beyond the gap
  float sunk = 0;         // how far below the contact top its feet ran on (0 when level)
  float fell = 0;         // how far below the contact top its feet went at the lowest
  int frames = 0;         // from the deciding answer to the end of the run or the crossing
};

class GapFallTest : public QuestionRunFixture {
 protected:
  void SetUp() override {
    QuestionRunFixture::SetUp();
    previous_ = engine::setLogSink([this](engine::LogLevel, std::string_view line) {
      if (const auto at = line.find("gameover info:"); at != std::string_view::npos)
        deaths_.emplace_back(line.substr(at + 14));
    });
  }
  void TearDown() override {
    engine::setLogSink(std::move(previous_));
    QuestionRunFixture::TearDown();
  }

  zolvi::QuestModelPtr model(QuestingActionType action, const std::string& expression) {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->posType = QuestingType::ladderbelow;
    m->questType = QuestingType::gaps;
    m->actionType = action;
    m->queststr = expression;
    m->sign = "+";
    m->curqc = ++placed_;
    m->time = 5000;  // long enough for the runner to reach the gap before the time-out
    return m;
  }

  // Starts the run of the map with the role, keeps the scheduler's questions away and lays one gap
  // of `action` with `expression` (the twin's second too) where the ground ends.
  void layGap(int map, int role, QuestingActionType action, const std::string& expression) {
    deaths_.clear();
    h.director().reset();
    startRun({map, 1, role, zolvi::PlayType::Challenge, false});
    world().nextQuestx = 1e12;
    const std::size_t before = world().questions.size();
    const auto gap =
        world().layGap(model(action, expression), [&] { return model(QuestingActionType::onSecondJump, expression); });
    ASSERT_GT(world().questions.size(), before) << "no question over the gap";
    gapStart_ = world().questions[before]->leftX();
    gapEnd_ = static_cast<float>(gap.end);
  }

  void answer(const zolvi::Question& q, Answer a) {
    if (a == Answer::Right) typeEntry(*answerOf(q));
    if (a == Answer::Wrong) typeEntry(wrongOf(q));
  }

  // Plays the gap laid last: the first question answered `first`, the twin's second (when the first
  // was right) `second`.
  Outcome play(Answer first, Answer second) {
    Outcome o;
    auto q = nextHalt(2000);
    if (!q) {
      ADD_FAILURE() << "the gap's question never halted the runner; runner at " << actor().getPositionX() << ","
                    << actor().getPositionY() << " gap " << gapStart_ << " questions " << world().questions.size()
                    << " over " << logic().IsGameOver;
      return o;
    }
    // The contact top of the road the runner stands on before the gap.
    const float top = actor().getLeftBottomPos().y + 1;
    answer(*q, first);
    if (runUntil([&] { return q->hasReply; }, 400) < 0) ADD_FAILURE() << "no verdict";
    if (first == Answer::Right && q->questModel->actionType == QuestingActionType::twojump) {
      auto q2 = nextHalt(600);
      if (!q2) {
        ADD_FAILURE() << "the twin's second never halted the runner";
        return o;
      }
      answer(*q2, second);
      if (runUntil([&] { return q2->hasReply; }, 400) < 0) ADD_FAILURE() << "no verdict on the second";
    }
    float lowest = actor().getLeftBottomPos().y;
    o.frames = runUntil(
        [&] {
          lowest = std::min(lowest, actor().getLeftBottomPos().y);
          o.ended = reviveOfferOpen();
          o.crossed = !logic().IsGameOver && actor().getLeftBottomPos().x > gapEnd_ + 300 &&
                      actor().CurState == Actor::State::MOVE;
          return o.ended || o.crossed;
        },
        1500);
    o.fell = top - 1 - lowest;
    o.dropped = lowest < top - 9;
    if (!deaths_.empty()) o.cause = deaths_.front();
    if (o.crossed) o.sunk = std::max(0.f, top - 1 - actor().getLeftBottomPos().y);
    return o;
  }

  static std::string describe(const Outcome& o) {
    char buf[160];
    if (o.ended)
      std::snprintf(buf, sizeof buf, "ends: %s after %d frames, fell %.0f", o.cause.c_str(), o.frames, o.fell);
    else if (o.crossed && !o.dropped && o.sunk < 1)
      std::snprintf(buf, sizeof buf, "goes on: never drops");
    else if (o.crossed)
      std::snprintf(buf, sizeof buf, "goes on: runs on sunk %.0f", o.sunk);
    else
      std::snprintf(buf, sizeof buf, "stuck");
    return buf;
  }

  float gapStart_ = 0, gapEnd_ = 0;
  std::vector<std::string> deaths_;
  engine::LogSink previous_;
};

struct Form {
  const char* name;
  QuestingActionType action;
  bool secondDecides;  // a twin whose first is answered right
};
const Form kForms[] = {{"gapnojump", QuestingActionType::gapnojump, false},
                       {"nojump", QuestingActionType::nojump, false},
                       {"onejump", QuestingActionType::onejump, false},
                       {"twojump", QuestingActionType::twojump, false},
                       {"onSecondJump", QuestingActionType::twojump, true}};
const char* const kExpressions[] = {"1+2", "12+3", "12+34"};

class GapFallTable : public GapFallTest, public ::testing::WithParamInterface<int> {};

// Every role at every form of gap on this map, the expression's length taking turns over the maps so
// that each role meets each width: a wrong answer and a time-out let the runner fall well below the
// road and end the run; a right answer carries it across to run on level with the road.
TEST_P(GapFallTable, WrongAnswersFallIntoTheGapAndRightOnesCross) {
  const int map = GetParam();
  for (int role = 1; role <= 5; ++role)
    for (std::size_t f = 0; f < std::size(kForms); ++f) {
      const Form& form = kForms[f];
      const char* e = kExpressions[(static_cast<std::size_t>(map + role) + f) % std::size(kExpressions)];
      for (Answer a : {Answer::Wrong, Answer::TimeOut, Answer::Right}) {
        layGap(map, role, form.action, e);
        const Outcome o = form.secondDecides ? play(Answer::Right, a) : play(a, a);
        const std::string what = "role " + std::to_string(role) + " " + form.name + " " + e + " " + nameOf(a) +
                                 ": " + describe(o);
        if (a == Answer::Right) {
          EXPECT_TRUE(o.crossed && !o.ended) << what;
          EXPECT_LT(o.sunk, 1.f) << what;
          EXPECT_LT(o.fell, 1.f) << what;
        } else {
          ASSERT_TRUE(o.ended) << what;
          EXPECT_TRUE(o.cause == "MoveBack" || o.cause == "人物掉到屏幕外了") << what;
          EXPECT_GT(o.fell, 100.f) << what << ": it did not fall into the gap";
        }
      }
    }
}

INSTANTIATE_TEST_SUITE_P(MapsWithGaps, GapFallTable, ::testing::Range(2, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "map" + std::to_string(info.param); });

// The narrowest gap and the widest runner, the case that used to walk across: after the fall the
// revive flower puts the runner on the ground beyond the gap, where it runs on level with the road.
TEST_F(GapFallTest, AReviveAfterFallingIntoAGapRunsOnBeyondIt) {
  zolvi::ZVPlayer.BbtNum = 1;
  layGap(4, 3, QuestingActionType::gapnojump, "1+2");
  const Outcome o = play(Answer::Wrong, Answer::Wrong);
  ASSERT_TRUE(o.ended) << describe(o);
  h.step();
  ASSERT_TRUE(tapNode("okButton"));
  EXPECT_EQ(zolvi::ZVPlayer.BbtNum, 0);
  ASSERT_GE(runUntil([&] { return !logic().IsGameOver && actor().CurState == Actor::State::MOVE; }, 300), 0);
  EXPECT_GT(actor().getLeftBottomPos().x, gapEnd_) << "revived beyond the gap";
  const float feet = actor().getLeftBottomPos().y;
  EXPECT_LT(runUntil([&] { return logic().IsGameOver; }, 300), 0) << "a second death";
  EXPECT_EQ(deaths_.size(), 1u);
  EXPECT_FLOAT_EQ(actor().getLeftBottomPos().y, feet) << "it runs on at one height";
  EXPECT_EQ(actor().CurState, Actor::State::MOVE);
}

// Pictures of a wrong answer at a gap on map 4: the runner halted before it, tipping in over the
// edge, falling, and the revive offer.
TEST_F(GapFallTest, PicturesOfAWrongAnswerAtAGap) {
  layGap(4, 1, QuestingActionType::gapnojump, "12+3");
  auto q = nextHalt(2000);
  ASSERT_TRUE(q);
  typeEntry(wrongOf(*q));
  EXPECT_TRUE(shot("1_halted_with_a_wrong_entry", "gapfall"));
  ASSERT_GE(runUntil([&] { return q->hasReply; }, 400), 0);
  ASSERT_GE(runUntil([&] { return actor().getPositionX() >= gapStart_ + 8; }, 200), 0);
  EXPECT_TRUE(shot("2_tipping_in", "gapfall"));
  runUntil([] { return false; }, 14);
  EXPECT_TRUE(shot("3_falling", "gapfall"));
  ASSERT_GE(runUntil([&] { return reviveOfferOpen(); }, 300), 0);
  EXPECT_TRUE(shot("4_revive_offer", "gapfall"));
}

// Measures every role, gap form and expression length on every map with gaps; prints the table.
TEST_F(GapFallTest, DISABLED_MeasureEveryGap) {
  for (int map = 2; map <= 7; ++map)
    for (int role = 1; role <= 5; ++role)
      for (const Form& f : kForms)
        for (const char* e : kExpressions)
          for (Answer a : {Answer::Wrong, Answer::TimeOut, Answer::Right}) {
            layGap(map, role, f.action, e);
            const Outcome o = f.secondDecides ? play(Answer::Right, a) : play(a, a);
            std::printf("map %d role %d %-12s %-6s gap %4.0f %-8s | %s\n", map, role, f.name, e,
                        gapEnd_ - gapStart_ - 1, nameOf(a), describe(o).c_str());
          }
}

}  // namespace
