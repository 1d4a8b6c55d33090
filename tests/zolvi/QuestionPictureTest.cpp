// Pictures of the question kinds as a child meets them in a run (kept under the build's screens/questions/
// for a look by eye): each kind halting the runner with its highlight, every brick layout met, a
// gap being crossed, a monster's attack after a wrong answer, and the boss's defeat and result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "QuestionRunFixture.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QBrick.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ReviveTip.h"

namespace {

using zolvi::QuestingType;

class QuestionPictureTest : public QuestionRunFixture {
 protected:
  std::shared_ptr<zolvi::Question> nextHalt() {
    auto q = QuestionRunFixture::nextHalt();
    EXPECT_NE(q, nullptr) << "the world never halted before a question";
    return q;
  }
  void picture(const std::string& name) { EXPECT_TRUE(shot(name, "questions")) << name; }
};

// Whether a picture of a kind beginning so was taken.
bool tookA(const std::set<std::string>& taken, const std::string& prefix) {
  for (const auto& t : taken)
    if (t.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST_F(QuestionPictureTest, EachKindAsTheRunMeetsIt) {
  startRun({3, 1, 2, zolvi::PlayType::Challenge, false});
  std::set<std::string> taken;
  bool bossDone = false;
  for (int n = 0; n < 40 && !bossDone; ++n) {
    auto q = nextHalt();
    ASSERT_NE(q, nullptr);
    std::string kind(zolvi::name(q->questModel->questType));
    if (kind == "gaps") kind += "_" + std::string(zolvi::name(q->questModel->actionType));
    if (auto b = std::dynamic_pointer_cast<zolvi::QBrick>(q)) kind += "_layout" + std::to_string(b->layout);
    if (q->questModel->posType == QuestingType::laddertop) kind = "laddertop_" + kind;
    step(8);  // the highlight part-way through its blink
    if (taken.insert(kind).second) picture("map3_" + kind);
    auto entry = answerOf(*q);
    ASSERT_TRUE(entry) << q->questModel->queststr;
    typeEntry(*entry);
    if (kind.rfind("gaps", 0) == 0 && !taken.count("crossing")) {
      step(30);
      taken.insert("crossing");
      picture("map3_gap_crossing");
    }
    if (q->questModel->questType == QuestingType::boss) {
      step(20);
      picture("map3_boss_attack_flying");
      step(60);
      picture("map3_boss_defeat");
      ASSERT_GE(runUntil([&] { return onScene<zolvi::Success>(); }, 400), 0);
      step(5);
      picture("map3_boss_success");
      bossDone = true;
    }
  }
  // Every step the pictures stand for was reached: the boss's end, a gap crossed, bricks and the
  // run's other kinds.
  EXPECT_TRUE(bossDone);
  EXPECT_TRUE(taken.count("boss"));
  EXPECT_TRUE(taken.count("crossing"));
  EXPECT_TRUE(tookA(taken, "gaps_"));
  EXPECT_TRUE(tookA(taken, "brick_layout"));
}

// The runner's box on the screen, and a widget's.
engine::Rect onScreen(const engine::Node& n) {
  const engine::Rect r = n.getBoundingBox();
  const engine::Node* p = n.getParent();
  const engine::Vec2 a = p->convertToWorldSpace({r.minX(), r.minY()}), b = p->convertToWorldSpace({r.maxX(), r.maxY()});
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// On the ladder row as on the road, no caption or bar of the top of the screen stands over the
// runner: the child sees it whole on both rows.
TEST_F(QuestionPictureTest, TheTopBarsLeaveTheRunnerInViewOnBothRows) {
  startRun({5, 1, 3, zolvi::PlayType::Challenge, false});
  bool road = false, ladder = false;
  for (int n = 0; n < 19 && !(road && ladder); ++n) {
    auto q = nextHalt();
    ASSERT_NE(q, nullptr);
    const bool top = actor().CurPosState == zolvi::Actor::PosState::LadderTop;
    (top ? ladder : road) = true;
    const engine::Rect runner = onScreen(actor());
    for (const char* name : {"Image_2", "Image_3", "Image_5", "Image_6", "pausebtn"}) {
      auto bar = h.find(name);
      ASSERT_NE(bar, nullptr) << name;
      const engine::Rect b = onScreen(*bar);
      const bool over = runner.minX() < b.maxX() && b.minX() < runner.maxX() && runner.minY() < b.maxY() && b.minY() < runner.maxY();
      EXPECT_FALSE(over) << name << (top ? " on the ladder row" : " on the road");
    }
    if (q->questModel->questType == QuestingType::boss) break;
    auto entry = answerOf(*q);
    if (!entry) break;
    typeEntry(*entry);
  }
  EXPECT_TRUE(ladder) << "the run met no ladder";
  EXPECT_TRUE(road);
}

TEST_F(QuestionPictureTest, AWrongAnswerAtAMonster) {
  startRun({3, 2, 5, zolvi::PlayType::Challenge, false});
  // A monster of its own on the road, ahead of the first question the run hands out.
  auto monster = placeQuestion(QuestingType::monster, zolvi::QuestingActionType::onejump, "6+7", 700);
  ASSERT_NE(monster, nullptr);
  ASSERT_EQ(nextHalt(), monster);
  step(8);
  picture("map3_monster");
  // A wrong entry resolves at the time-out.
  typeEntry(wrongOf(*monster));
  auto m = std::dynamic_pointer_cast<zolvi::QMonster>(monster);
  ASSERT_NE(m, nullptr);
  ASSERT_GE(runUntil([&] { return m->IsDead; }, 1200), 0);
  // The eat follows the attack's first event at once, so the attack is drawn as it starts.
  h.director().drawFrame();
  picture("map3_monster_attack");
  ASSERT_GE(runUntil([&] { return onScene<zolvi::ReviveTip>(); }, 600), 0);
  step(5);
  picture("map3_monster_eaten_revive_offer");
}

TEST_F(QuestionPictureTest, AWrongAnswerAtAGap) {
  auto q = findInRun(4, QuestingType::gaps, zolvi::QuestingActionType::onejump);
  ASSERT_NE(q, nullptr);
  step(8);
  picture("map4_gaps_onejump");
  typeEntry(wrongOf(*q));
  ASSERT_GE(runUntil([&] { return q->hasReply; }, 1000), 0);
  runUntil([] { return false; }, 40);
  step();
  picture("map4_gap_after_a_wrong_answer");
  runUntil([] { return false; }, 60);
  step();
  picture("map4_gap_a_second_later");
}

TEST_F(QuestionPictureTest, BricksAndGapsOnOtherMaps) {
  for (int map : {5, 7}) {
    startRun({map, 1, 3, zolvi::PlayType::Challenge, false});
    std::set<std::string> taken;
    bool boss = false;
    for (int n = 0; n < 25 && !boss; ++n) {
      auto q = nextHalt();
      ASSERT_NE(q, nullptr) << "map " << map << ", question " << n + 1;
      std::string kind(zolvi::name(q->questModel->questType));
      if (auto b = std::dynamic_pointer_cast<zolvi::QBrick>(q)) kind += "_layout" + std::to_string(b->layout);
      if (q->questModel->posType == QuestingType::laddertop) kind = "laddertop_" + kind;
      step(8);
      if (kind != "boss" && taken.insert(kind).second) picture("map" + std::to_string(map) + "_" + kind);
      if (kind == "boss") {
        boss = true;
        break;
      }
      auto entry = answerOf(*q);
      ASSERT_TRUE(entry) << "map " << map << ": the keypad cannot type the answer of " << q->questModel->queststr;
      typeEntry(*entry);
    }
    // The whole level was met, its bricks and its gaps among it.
    EXPECT_TRUE(boss) << "map " << map;
    EXPECT_TRUE(tookA(taken, "brick_layout")) << "map " << map;
    EXPECT_TRUE(tookA(taken, "gaps")) << "map " << map;
    h.director().reset();
  }
}

}  // namespace
