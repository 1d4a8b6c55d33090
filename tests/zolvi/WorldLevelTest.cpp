// The world layer over whole levels, driven by a scripted scroll of 4 units a frame with the
// questions counted as reached once wholly on screen, as the logic layer counts them: where the first
// question stands, how gaps and twin gaps are laid, the ladder row with its bricks, ground ahead of
// the screen on every level of every map, the boss, and the question index the expression builder
// is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/entity/Ladder.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {
using zolvi::EndlessMapLayer;
using zolvi::Question;
using zolvi::QuestingActionType;
using zolvi::QuestingType;
constexpr double W = 1024;

// What one step of the scroll saw being placed.
struct Placed {
  double adjustX;
  double slotBefore;  // nextQuestx before the step
  std::shared_ptr<Question> q;
};

struct LevelRun {
  std::shared_ptr<EndlessMapLayer> layer;
  std::vector<Placed> placed;  // every question, in placement order
  int steps = 0;
  int stepsWithoutGroundAhead = 0;
  double end = 0;
};

class WorldLevelTest : public WorldFixture {
 protected:
  // Scrolls a world of the map and level until the boss has come on screen and 2000 units more
  // (or `maxScroll`), counting each question as reached once it is wholly on screen.
  LevelRun runLevel(int map, int level, double maxScroll = 80000,
                    const std::function<void(LevelRun&, double)>& each = {}) {
    zolvi::ZolviTemp.reset();
    zolvi::ZolviTemp.mapN = map;
    zolvi::ZolviTemp.mapY = level;
    zolvi::ZolviTemp.selectPalyerIndex = 1;
    zolvi::ZolviGlobal.questManager = zolvi::NewquestionManager::create();
    LevelRun run;
    run.layer = EndlessMapLayer::create();
    if (!run.layer) return run;
    scene->addChild(run.layer);
    EndlessMapLayer& layer = *run.layer;
    std::set<const Question*> reached;
    double bossSeenAt = 0;
    const double clockBase = h.clock().processMs();
    for (double x = -4; x >= -maxScroll; x -= 4) {
      const std::size_t before = layer.questions.size();
      const double slot = layer.nextQuestx;
      // The clock moves on a frame per step, as in play: the expression builder reseeds from it.
      h.clock().setProcessMs(clockBase + static_cast<double>(run.steps) * 1000.0 / 60.0);
      layer.amendMapX(x);
      ++run.steps;
      for (std::size_t i = before; i < layer.questions.size(); ++i) run.placed.push_back({x, slot, layer.questions[i]});
      if (x + layer.totalLen < W) ++run.stepsWithoutGroundAhead;
      for (const auto& q : layer.questions) {
        if (reached.count(q.get()) || x + q->rightX() > W) continue;
        reached.insert(q.get());
        ++zolvi::ZolviTemp.totalN;
        if (q->questModel->questType == QuestingType::boss && bossSeenAt == 0) bossSeenAt = x;
      }
      if (each) each(run, x);
      run.end = x;
      if (bossSeenAt != 0 && x < bossSeenAt - 2000) break;
    }
    return run;
  }
  static std::vector<zolvi::Ground*> grounds(const EndlessMapLayer& layer) {
    std::vector<zolvi::Ground*> out;
    for (const auto& b : layer.buildings)
      if (auto* g = dynamic_cast<zolvi::Ground*>(b.get())) out.push_back(g);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->leftX() < b->leftX(); });
    return out;
  }
  static bool isTwinSecond(const Question& q) {
    return q.questModel->actionType == QuestingActionType::onSecondJump;
  }
};

TEST_F(WorldLevelTest, TheFirstQuestionComesAfterCfirstAndStandsCfirstBeyondItsSlot) {
  // Map 1 has no gaps, so its first question stands on the road.
  LevelRun run = runLevel(1, 1, 3000);
  ASSERT_TRUE(run.layer);
  ASSERT_FALSE(run.placed.empty());
  const Placed& first = run.placed.front();
  EXPECT_EQ(first.adjustX, -500) << "asked at every step, granted once the right edge reaches W + 500";
  EXPECT_EQ(first.slotBefore, W + 500);
  EXPECT_EQ(first.q->leftX(), W + 500 + 500) << "its left edge stands cfirst beyond the slot";
  EXPECT_EQ(first.q->questModel->curqc, 1);
  EXPECT_EQ(first.q->getParent(), run.layer.get());
  EXPECT_EQ(first.q->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::norLvl_3);
  EXPECT_FLOAT_EQ(first.q->getScale(), 0.8f);
  // The next slot: the scheduler's spacing from the old slot plus the question's width.
  ASSERT_GE(run.placed.size(), 2u);
  const double spacing = run.placed[1].slotBefore - first.slotBefore - first.q->contentSize.width;
  EXPECT_GE(spacing, 500);
  EXPECT_LE(spacing, 1000);
}

TEST_F(WorldLevelTest, GapsAreLaidWhereTheGroundEndsAndTwinsSpanBothQuestions) {
  int singles = 0, twins = 0;
  for (int map = 2; map <= 7; ++map) {
    for (int level = 1; level <= 5; ++level) {
      LevelRun run = runLevel(map, level);
      ASSERT_TRUE(run.layer);
      auto g = grounds(*run.layer);
      for (std::size_t i = 0; i < run.placed.size(); ++i) {
        const auto& q = run.placed[i].q;
        if (q->questModel->questType != QuestingType::gaps || isTwinSecond(*q)) continue;
        SCOPED_TRACE(::testing::Message() << "map " << map << " level " << level << " question "
                                          << q->questModel->curqc);
        EXPECT_GE(q->leftX(), run.placed[i].slotBefore) << "at or beyond its slot";
        // The piece before the gap is an end piece whose right edge is the question's left edge.
        auto before = std::find_if(g.begin(), g.end(), [&](auto* p) { return p->rightX() == q->leftX(); });
        ASSERT_NE(before, g.end());
        EXPECT_EQ((*before)->modelID, "end");
        double span = q->contentSize.width;
        const double top = (*before)->getPosition().y + 120;  // drawn top of the road
        if (q->questModel->actionType == QuestingActionType::twojump) {
          ASSERT_LT(i + 1, run.placed.size());
          const auto& second = run.placed[i + 1].q;
          ASSERT_TRUE(isTwinSecond(*second));
          EXPECT_EQ(second->questModel->curqc, q->questModel->curqc + 1);
          EXPECT_EQ(q->getPosition().y, top + 100) << "the first of a twin stands 100 above the road";
          EXPECT_EQ(second->leftX(), q->rightX() + 51);
          EXPECT_EQ(second->getPosition().y, q->getPosition().y + q->contentSize.height / 2 + 25);
          EXPECT_FALSE(second->beforQuest.expired());
          EXPECT_EQ(second->beforQuest.lock(), q) << "the second waits on the first";
          span += 51 + second->contentSize.width;
          ++twins;
        } else {
          ++singles;
        }
        // The road starts again with a start piece just past the gap, overlapping by one unit.
        auto after = std::find_if(g.begin(), g.end(), [&](auto* p) { return p->leftX() == q->leftX() + span - 1; });
        ASSERT_NE(after, g.end());
        EXPECT_EQ((*after)->modelID, "start");
        // Nothing else stands in the gap.
        for (auto* p : g) EXPECT_FALSE(p->rightX() > q->leftX() + 1 && p->leftX() < q->leftX() + span - 1);
      }
      run.layer->removeFromParent();
    }
  }
  EXPECT_GT(singles, 10);
  EXPECT_GT(twins, 3);
}

TEST_F(WorldLevelTest, TheLadderRowStartsPastTheLadderQuestionAndGrowsToJustBeyondTheScreen) {
  // Map 7 level 5 opens its ladder section with its first question.
  struct OpenEnd {
    double screenX;
    bool bricksLaid;
  };
  std::vector<OpenEnd> openEnds;  // the row's open end after each step in the section
  LevelRun run = runLevel(7, 5, 80000, [&](LevelRun& r, double x) {
    if (r.layer->fisrtInx < 0) return;
    const bool laid = std::any_of(r.layer->buildings.begin(), r.layer->buildings.end(),
                                  [](const auto& b) { return b->isType(zolvi::BuildingType::Ladder); });
    openEnds.push_back({x + r.layer->fisrtInx, laid});
  });
  ASSERT_TRUE(run.layer);
  const auto& ladderQ = run.placed.front().q;
  ASSERT_EQ(ladderQ->questModel->questType, QuestingType::ladder);
  const double slot = run.placed.front().slotBefore;
  std::vector<zolvi::Ladder*> bricks;
  for (const auto& b : run.layer->buildings)
    if (auto* l = dynamic_cast<zolvi::Ladder*>(b.get())) bricks.push_back(l);
  ASSERT_GT(bricks.size(), 20u);
  // The first brick stands 80 past the ladder question; the bricks follow each other without a gap.
  EXPECT_EQ(bricks.front()->getPosition().x, slot + 500 + ladderQ->contentSize.width + 80);
  for (std::size_t i = 0; i < bricks.size(); ++i) {
    EXPECT_EQ(bricks[i]->getPosition().y, 466);
    EXPECT_EQ(bricks[i]->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::norLvl_2);
    if (i) {
      EXPECT_EQ(bricks[i]->getPosition().x - bricks[i - 1]->getPosition().x, 110);
    }
  }
  // The row grows by one brick whenever its open end comes within 120 of the right edge, so the end
  // is never nearer than that and, once the first brick is down, never a brick farther.
  ASSERT_FALSE(openEnds.empty());
  for (const auto& e : openEnds) {
    EXPECT_GE(e.screenX, W + 120);
    if (e.bricksLaid) {
      EXPECT_LT(e.screenX, W + 120 + 110);
    }
  }
  EXPECT_TRUE(openEnds.back().bricksLaid);
  // The ladder-row questions stand on the row, each counted in laderNum.
  int top = 0;
  for (const auto& p : run.placed) {
    if (p.q->questModel->posType != QuestingType::laddertop) continue;
    ++top;
    EXPECT_TRUE(p.q->questModel->questType == QuestingType::normal || p.q->questModel->questType == QuestingType::gift);
    EXPECT_EQ(p.q->getPosition().y, 466 + p.q->contentSize.height);
    const double left = p.q->leftX();
    EXPECT_TRUE(std::any_of(bricks.begin(), bricks.end(), [&](auto* b) { return b->leftX() <= left + 36 && left + 36 <= b->rightX(); }))
        << "it stands over the row, 36 before the open end it was given";
  }
  EXPECT_GE(top, 1);
  EXPECT_LE(top, 7);
  EXPECT_EQ(zolvi::ZolviTemp.laderNum, top);
  EXPECT_EQ(run.layer->fisrtInx, -1) << "the row is closed after the section";
}

TEST_F(WorldLevelTest, EveryLevelOfEveryMapKeepsGroundAheadAndMeetsItsBoss) {
  for (int map = 1; map <= 7; ++map) {
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(::testing::Message() << "map " << map << " level " << level);
      LevelRun run = runLevel(map, level);
      ASSERT_TRUE(run.layer);
      EXPECT_EQ(run.stepsWithoutGroundAhead, 0) << "the ground's end was on screen";
      int bosses = 0;
      for (const auto& p : run.placed) bosses += p.q->questModel->questType == QuestingType::boss;
      EXPECT_EQ(bosses, 1);
      EXPECT_GT(run.end, -80000) << "the boss came on screen";
      EXPECT_TRUE(zolvi::ZolviTemp.BossFlag);
      // Every question made was placed, and questnum counts them all.
      EXPECT_EQ(zolvi::ZolviTemp.questnum, static_cast<int>(run.placed.size()));
      std::vector<int> numbers;
      for (const auto& p : run.placed) numbers.push_back(p.q->questModel->curqc);
      std::sort(numbers.begin(), numbers.end());
      for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
      // The road has no hole but the gaps under gap questions.
      auto g = grounds(*run.layer);
      for (std::size_t i = 1; i < g.size(); ++i) {
        if (g[i]->leftX() <= g[i - 1]->rightX()) continue;
        const double holeStart = g[i - 1]->rightX();
        EXPECT_TRUE(std::any_of(run.placed.begin(), run.placed.end(), [&](const Placed& p) {
          return p.q->questModel->questType == QuestingType::gaps && p.q->leftX() == holeStart;
        })) << "a hole at " << holeStart << " without a gap question";
      }
      run.layer->removeFromParent();
    }
  }
}

TEST_F(WorldLevelTest, TheBuilderIsGivenTheCountOfEveryQuestionPlacedBeforeIt) {
  // Map 7 level 1 changes its operators every few questions by that index (+, -, *, / three each,
  // then +- four times, then */), and its ladder section and twin gaps put questions of the ladder row
  // and second questions between the ground-row ones. Each placed question must show the form of
  // its index in the run: the number of questions placed before it.
  auto operatorsFor = [](int index) -> std::string {
    if (index <= 2) return "+";
    if (index <= 5) return "-";
    if (index <= 8) return "*";
    if (index <= 11) return "/";
    if (index <= 15) return "+-";
    return "*/";
  };
  int ladderRowBefore16 = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    h.clock().setProcessMs(1000.0 + attempt * 7.31);
    LevelRun run = runLevel(7, 1);
    ASSERT_TRUE(run.layer);
    for (std::size_t i = 0; i < run.placed.size(); ++i) {
      const auto& m = *run.placed[i].q->questModel;
      std::string ops;
      for (char c : m.queststr)
        if (c == '+' || c == '-' || c == '*' || c == '/') ops += c;
      EXPECT_EQ(ops, operatorsFor(static_cast<int>(i))) << "question " << i << " (" << m.queststr << ", row "
                                                         << zolvi::name(m.posType) << ")";
      EXPECT_EQ(m.curqc, static_cast<int>(i) + 1) << "placed in the order they were made";
      if (i < 16 && m.posType == QuestingType::laddertop) ++ladderRowBefore16;
    }
    run.layer->removeFromParent();
  }
  EXPECT_GT(ladderRowBefore16, 0) << "the runs must hold ladder-row questions among the first sixteen";
}

TEST_F(WorldLevelTest, AfterTwentyReachedWithTheBossPlacedOnlyGroundComesEvenAfterARevive) {
  LevelRun run = runLevel(3, 1);
  ASSERT_TRUE(run.layer);
  ASSERT_TRUE(zolvi::ZolviTemp.BossFlag);
  zolvi::ZolviTemp.totalN = 20;
  zolvi::ZolviTemp.BossFlag = false;  // a revive clears it while the boss still stands ahead
  const std::size_t questions = run.layer->questions.size();
  const double x0 = run.end;
  for (double x = x0 - 4; x >= x0 - 20000; x -= 4) {
    run.layer->amendMapX(x);
    ASSERT_GE(x + run.layer->totalLen, W);
  }
  EXPECT_EQ(run.layer->questions.size(), questions);
}

TEST_F(WorldLevelTest, PastTwentyReachedWithoutTheBossTheWorldStillAsksForIt) {
  // Two questions became reached between two requests, so the count jumped from 18 to 20 with no
  // boss issued: the world goes on asking and the boss comes.
  LevelRun run = runLevel(2, 1, 4000);
  ASSERT_TRUE(run.layer);
  ASSERT_FALSE(zolvi::ZolviTemp.BossFlag);
  zolvi::ZolviTemp.totalN = 20;
  bool boss = false;
  const std::size_t before = run.layer->questions.size();
  for (double x = run.end - 4; x >= run.end - 6000 && !boss; x -= 4) {
    run.layer->amendMapX(x);
    for (std::size_t i = before; i < run.layer->questions.size(); ++i)
      boss = boss || run.layer->questions[i]->questModel->questType == QuestingType::boss;
  }
  EXPECT_TRUE(boss);
  EXPECT_TRUE(zolvi::ZolviTemp.BossFlag);
}

}  // namespace
