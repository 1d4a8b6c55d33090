#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include <map>
#include <vector>

#include "QuestFixture.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/manager/NewquestionManager.h"
#include "zolvi/model/ArithmeticEvaluator.h"

namespace {

using zolvi::NewquestionManager;
using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::QuestModelPtr;
using zolvi::ZolviTemp;

constexpr double kW = 1024;  // visible width

class SchedulerTest : public QuestFixture {
 protected:
  void startRun(int map, int level) {
    ZolviTemp.mapN = map;
    ZolviTemp.mapY = level;
    ZolviTemp.cleanQT();
    ZolviTemp.questnum = 0;
    ZolviTemp.laderNum = 0;
    ZolviTemp.BossFlag = false;
    ZolviTemp.BossPause = false;
    m_ = std::make_unique<NewquestionManager>();
    slot_ = kW + 500;
    topSlot_ = 0;
  }
  // A ground-row request with the slot just in view, as the world layer makes it once it scrolled far
  // enough; the placed question counts toward the run's index.
  QuestModelPtr ground() {
    tick();
    QuestModelPtr q = m_->createAQ(kW - slot_, kW, slot_);
    if (q) {
      ++ZolviTemp.questnum;
      slot_ = m_->nextQx() + 150;  // plus the question's width
    }
    return q;
  }
  QuestModelPtr pair(QuestingType kind) {
    tick();
    QuestModelPtr q = m_->justCreateOnTwoQ(kind);
    if (q) ++ZolviTemp.questnum;
    return q;
  }
  QuestModelPtr top() {
    tick();
    QuestModelPtr q = m_->createATopQ(kW - topSlot_ - 500, kW, topSlot_);
    if (q) {
      ++ZolviTemp.questnum;
      ++ZolviTemp.laderNum;
      topSlot_ = m_->nexttopQx();
    }
    return q;
  }

  // Plays a whole run the way the world layer asks, with every placed question reached at once.
  std::vector<QuestModelPtr> playRun(int map, int level) {
    startRun(map, level);
    std::vector<QuestModelPtr> all;
    for (int guard = 0; ZolviTemp.totalN < 20 && guard < 200; ++guard) {
      QuestModelPtr q = ground();
      if (!q) continue;
      all.push_back(q);
      ++ZolviTemp.totalN;
      if ((q->questType == QuestingType::gaps && q->actionType == QuestingActionType::twojump) ||
          q->questType == QuestingType::diamond) {
        all.push_back(pair(q->questType));
        ++ZolviTemp.totalN;
      }
      if (m_->isinTt()) {
        if (topSlot_ == 0) topSlot_ = slot_;
        if (QuestModelPtr t = top()) all.push_back(t);
      }
    }
    return all;
  }

  std::unique_ptr<NewquestionManager> m_;
  double slot_ = 0;
  double topSlot_ = 0;
};

TEST_F(SchedulerTest, NothingBeforeTheSlotIsInView) {
  keepLog_ = false;
  startRun(2, 1);
  ZolviTemp.beforeLaderNum = -1;
  const double first = kW + 500;  // the world layer's first slot
  EXPECT_EQ(m_->createAQ(0, kW, first), nullptr);
  EXPECT_EQ(m_->createAQ(-499.5, kW, first), nullptr);
  EXPECT_EQ(m_->curqc(), 1);
  EXPECT_EQ(m_->curQuest(), 1);
  EXPECT_EQ(m_->mapConfig(), nullptr);  // not even the tuning is read yet
  EXPECT_EQ(ZolviTemp.beforeLaderNum, -1);
  EXPECT_EQ(m_->createATopQ(0, kW, 0), nullptr);  // no ladder row outside the section
  QuestModelPtr q = m_->createAQ(-500, kW, first);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->curqc, 1);
  EXPECT_EQ(q->posType, QuestingType::ladderbelow);
  EXPECT_EQ(ZolviTemp.beforeLaderNum, 6);
  EXPECT_EQ(q->sign, "-");
  EXPECT_TRUE(zolvi::ArithmeticEvaluator::evaluate(q->queststr).has_value());
}

TEST_F(SchedulerTest, KindsOutsideTheSectionFollowTheWeights) {
  keepLog_ = false;
  // Map 4 level 1: gaps 3, monster 3, normal 7, brick 3, gift 4 (out of 20; the boss is placed, not drawn).
  std::map<QuestingType, int> kinds;
  std::map<QuestingActionType, int> gapWays;
  const int runs = 1500;
  for (int r = 0; r < runs; ++r) {
    startRun(4, 1);
    for (int i = 0; i < 5; ++i) {  // ground-row questions 1..5 stand before the section (start 6)
      QuestModelPtr q = ground();
      ASSERT_NE(q, nullptr);
      ++kinds[q->questType];
      if (q->questType == QuestingType::gaps) ++gapWays[q->actionType];
    }
  }
  const double n = runs * 5;
  const std::pair<QuestingType, double> want[] = {{QuestingType::gaps, 3}, {QuestingType::monster, 3},
                                                  {QuestingType::normal, 7}, {QuestingType::brick, 3},
                                                  {QuestingType::gift, 4}};
  for (auto [kind, w] : want) EXPECT_NEAR(kinds[kind] / n, w / 20, 0.02) << zolvi::name(kind);
  EXPECT_EQ(kinds[QuestingType::boss], 0);
  EXPECT_EQ(kinds[QuestingType::diamond], 0);
  // Gaps outside the section: gapnojump 1, onejump 2, twojump 2.
  const double g = kinds[QuestingType::gaps];
  EXPECT_NEAR(gapWays[QuestingActionType::gapnojump] / g, 0.2, 0.04);
  EXPECT_NEAR(gapWays[QuestingActionType::onejump] / g, 0.4, 0.04);
  EXPECT_NEAR(gapWays[QuestingActionType::twojump] / g, 0.4, 0.04);
}

TEST_F(SchedulerTest, WeightedDrawsBySubset) {
  engine::random().seed(2024);
  const zolvi::PartConfig& part = *zolvi::Map1Config().part(1);  // gaps 0, monster 3, normal 12
  std::map<QuestingType, int> below;
  for (int i = 0; i < 15000; ++i) ++below[NewquestionManager::randomALadderBelowq(part)];
  EXPECT_EQ(below.size(), 2u);
  EXPECT_NEAR(below[QuestingType::monster] / 15000.0, 3.0 / 15, 0.015);
  EXPECT_NEAR(below[QuestingType::normal] / 15000.0, 12.0 / 15, 0.015);
  std::map<QuestingType, int> all;
  for (int i = 0; i < 21000; ++i) ++all[NewquestionManager::randomAq(part)];
  EXPECT_NEAR(all[QuestingType::boss] / 21000.0, 1.0 / 21, 0.006);  // the boss weighs in the total
  EXPECT_EQ(all.count(QuestingType::gaps), 0u);
  // Inside the section a gap is passed without a pair; on map 2 (gapnojump 0) always by one jump.
  const zolvi::PartConfig& m2 = *zolvi::Map2Config().part(1);
  const zolvi::PartConfig& m4 = *zolvi::Map4Config().part(1);
  std::map<QuestingActionType, int> in4;
  for (int i = 0; i < 3000; ++i) {
    EXPECT_EQ(NewquestionManager::getQActionType(m2, QuestingType::gaps, NewquestionManager::Lane::GroundInSection),
              QuestingActionType::onejump);
    ++in4[NewquestionManager::getQActionType(m4, QuestingType::gaps, NewquestionManager::Lane::GroundInSection)];
  }
  EXPECT_EQ(in4.count(QuestingActionType::twojump), 0u);
  EXPECT_NEAR(in4[QuestingActionType::gapnojump] / 3000.0, 1.0 / 3, 0.04);
}

TEST_F(SchedulerTest, WaysByKindAndLane) {
  using L = NewquestionManager::Lane;
  const zolvi::PartConfig& p = *zolvi::Map5Config().part(2);
  struct Case {
    QuestingType kind;
    L lane;
    QuestingActionType way;
  };
  const Case cases[] = {
      {QuestingType::brick, L::Ground, QuestingActionType::anyjump},
      {QuestingType::brick, L::LadderRow, QuestingActionType::anyjump},
      {QuestingType::diamond, L::GroundInSection, QuestingActionType::threejump},
      {QuestingType::gift, L::Ground, QuestingActionType::onejump},
      {QuestingType::gift, L::GroundInSection, QuestingActionType::onejump},
      {QuestingType::gift, L::LadderRow, QuestingActionType::nojump},
      {QuestingType::ladder, L::GroundInSection, QuestingActionType::twojump},
      {QuestingType::gaps, L::LadderRow, QuestingActionType::laddergap},
      {QuestingType::monster, L::Ground, QuestingActionType::nojump},
      {QuestingType::normal, L::LadderRow, QuestingActionType::nojump},
      {QuestingType::boss, L::Ground, QuestingActionType::nojump},
  };
  for (const auto& c : cases) EXPECT_EQ(NewquestionManager::getQActionType(p, c.kind, c.lane), c.way) << zolvi::name(c.kind);
}

TEST_F(SchedulerTest, LadderSectionAndItsBag) {
  keepLog_ = false;
  // Map 7 level 5 opens with the ladder question.
  startRun(7, 5);
  QuestModelPtr first = ground();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->questType, QuestingType::ladder);
  EXPECT_EQ(first->actionType, QuestingActionType::twojump);
  EXPECT_TRUE(m_->isinTt());
  EXPECT_EQ(m_->topQsLeft(), 6u);
  EXPECT_EQ(m_->weights().laddertopweis, 6);
  for (int i = 2; i <= 10; ++i) {
    QuestModelPtr q = ground();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->questType == QuestingType::gaps || q->questType == QuestingType::monster ||
                q->questType == QuestingType::normal);
    EXPECT_NE(q->actionType, QuestingActionType::twojump);
    EXPECT_TRUE(m_->isinTt());
  }
  // The ladder row: six questions, normal or gift, each further than the least spacing, then none.
  topSlot_ = 3000;
  std::map<QuestingType, int> row;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m_->createATopQ(kW - topSlot_ - 499, kW, topSlot_), nullptr);  // needs the lead too
    const double before = topSlot_;
    QuestModelPtr t = top();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->posType, QuestingType::laddertop);
    EXPECT_EQ(t->actionType, QuestingActionType::nojump);
    ++row[t->questType];
    const double step = topSlot_ - before;
    EXPECT_GE(step, 500.0 * 10 / 6);
    EXPECT_LE(step, 1000.0 * 10 / 6 + 1e-9);
  }
  EXPECT_EQ(row[QuestingType::normal], 4);  // three normal and the gap turned normal
  EXPECT_EQ(row[QuestingType::gift], 2);
  EXPECT_EQ(top(), nullptr);
  // The eleventh ground-row question ends the section.
  ground();
  EXPECT_FALSE(m_->isinTt());
  EXPECT_EQ(m_->createATopQ(-1e6, kW, 0), nullptr);

  // Map 1 level 3 (ladder-row gift 3) has a bag of seven.
  startRun(1, 3);
  for (int i = 0; i < 7; ++i) ground();
  EXPECT_TRUE(m_->isinTt());
  EXPECT_EQ(m_->topQsLeft(), 7u);
}

TEST_F(SchedulerTest, DerivedWeightsAreTheSameEveryRun) {
  keepLog_ = false;
  startRun(3, 4);
  ground();
  const zolvi::PartWeights a = m_->weights();
  EXPECT_EQ(a.totalwei, 21);
  EXPECT_EQ(a.qweiValues[0], 2);   // gaps
  EXPECT_EQ(a.qweiValues[5], 0);   // diamond, weight 0
  EXPECT_EQ(a.qweiValues[6], 21);  // boss closes the sum
  EXPECT_EQ(a.gapscwei, 2);
  EXPECT_EQ(a.gapscValues[0], 0);
  EXPECT_EQ(a.ladderbelowweis, 15);
  EXPECT_EQ(a.ladderbelowgapscweis, 1);
  startRun(3, 4);
  ground();
  const zolvi::PartWeights b = m_->weights();
  EXPECT_EQ(a.qweiValues, b.qweiValues);
  EXPECT_EQ(a.gapscValues, b.gapscValues);
  EXPECT_EQ(a.laddertopweis, b.laddertopweis);
}

TEST_F(SchedulerTest, BossExactlyOncePerRunOnEveryMapAndLevel) {
  keepLog_ = false;
  for (int map = 1; map <= 7; ++map)
    for (int level = 1; level <= 5; ++level)
      for (int rep = 0; rep < 8; ++rep) {
        SCOPED_TRACE(::testing::Message() << "map " << map << " level " << level);
        const auto all = playRun(map, level);
        int bosses = 0, ladders = 0, curqc = 0;
        for (const auto& q : all) {
          bosses += q->questType == QuestingType::boss;
          ladders += q->questType == QuestingType::ladder;
          EXPECT_EQ(q->curqc, ++curqc);  // running numbers 1, 2, 3 ... across both rows
          EXPECT_EQ(q->time, 15000);
        }
        ASSERT_EQ(bosses, 1);
        EXPECT_LE(ladders, 1);
        EXPECT_TRUE(ZolviTemp.BossFlag);
        EXPECT_TRUE(ZolviTemp.BossPause);
        if (map == 1) {
          for (const auto& q : all) EXPECT_NE(q->questType, QuestingType::gaps);
        }
      }
}

TEST_F(SchedulerTest, TheBossComesAtNineteenReached) {
  keepLog_ = false;
  startRun(2, 2);  // section from the seventh ground-row question
  ZolviTemp.totalN = 19;
  QuestModelPtr q = ground();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->questType, QuestingType::boss);
  EXPECT_EQ(q->actionType, QuestingActionType::nojump);
  EXPECT_TRUE(ZolviTemp.BossFlag);
  EXPECT_TRUE(ZolviTemp.BossPause);
  // Once issued it is not drawn again; a revive clears the flag and the next request brings it back.
  for (int i = 0; i < 30; ++i) EXPECT_NE(ground()->questType, QuestingType::boss);
  ZolviTemp.BossFlag = false;
  EXPECT_EQ(ground()->questType, QuestingType::boss);
}

TEST_F(SchedulerTest, MendedRunsThatSkippedNineteenStillGetTheBoss) {
  keepLog_ = false;
  // Two questions became reached between two requests: 18 straight to 20.
  startRun(4, 2);
  for (int i = 0; i < 3; ++i) ground();
  ZolviTemp.totalN = 20;
  EXPECT_EQ(ground()->questType, QuestingType::boss);

  // 19 reached while the ground row is inside the ladder section: the boss comes and ends the section.
  startRun(7, 5);
  ground();
  ground();
  ASSERT_TRUE(m_->isinTt());
  ZolviTemp.totalN = 19;
  QuestModelPtr boss = ground();
  EXPECT_EQ(boss->questType, QuestingType::boss);
  EXPECT_FALSE(m_->isinTt());
  EXPECT_EQ(m_->createATopQ(-1e6, kW, 0), nullptr);
  // The section never reopens, though the ground-row count is still inside its range.
  for (int i = 0; i < 8; ++i) {
    QuestModelPtr q = ground();
    EXPECT_NE(q->questType, QuestingType::ladder);
    EXPECT_NE(q->questType, QuestingType::boss);
    EXPECT_FALSE(m_->isinTt());
  }
}

TEST_F(SchedulerTest, NoGapAtEighteenAndSlotSpacing) {
  keepLog_ = false;
  startRun(4, 3);  // gaps weight 3 of 20
  ZolviTemp.totalN = 18;
  for (int i = 0; i < 400; ++i) {
    const double slot = slot_;
    QuestModelPtr q = ground();
    ASSERT_NE(q, nullptr);
    if (m_->isinTt()) continue;
    EXPECT_NE(q->questType, QuestingType::gaps);
    EXPECT_NE(q->questType, QuestingType::boss);
    EXPECT_DOUBLE_EQ(m_->nextQx(), slot + 1000);  // from 17 reached the slots are 1000 apart
  }
  startRun(4, 3);
  std::map<double, int> steps;
  for (int i = 0; i < 300; ++i) {
    ZolviTemp.totalN = i % 17;
    const double slot = slot_;
    ASSERT_NE(ground(), nullptr);
    const double step = m_->nextQx() - slot;
    EXPECT_GE(step, 500);
    EXPECT_LE(step, 1000);
    EXPECT_EQ(step, std::floor(step));
    ++steps[step];
  }
  EXPECT_GT(steps.size(), 100u);
}

// The two boundaries of the run's end, pinned where they are reached: from 17 reached the slots
// stand exactly 1000 apart (gaps still come), at 18 reached no gap is drawn; at 16 neither holds.
TEST_F(SchedulerTest, BoundariesAtSeventeenAndEighteenReached) {
  keepLog_ = false;
  struct Case {
    int reached;
    bool fixedSpacing;
    bool gaps;
  };
  for (const Case& c : {Case{16, false, true}, Case{17, true, true}, Case{18, true, false}}) {
    startRun(4, 3);  // gaps weight 3 of 20
    std::set<double> steps;
    int gaps = 0, outside = 0;
    for (int i = 0; i < 400; ++i) {
      ZolviTemp.totalN = c.reached;
      const double slot = slot_;
      QuestModelPtr q = ground();
      ASSERT_NE(q, nullptr);
      if (m_->isinTt()) continue;
      ++outside;
      gaps += q->questType == QuestingType::gaps;
      steps.insert(m_->nextQx() - slot);
    }
    ASSERT_GT(outside, 300) << c.reached;
    if (c.fixedSpacing) {
      EXPECT_EQ(steps, std::set<double>{1000}) << c.reached;
    } else {
      EXPECT_GT(steps.size(), 100u) << c.reached;
    }
    EXPECT_EQ(gaps > 0, c.gaps) << c.reached << " reached: " << gaps << " gaps";
  }
}

TEST_F(SchedulerTest, PairsTakeTheirOwnNumberAndLeaveTheGroundRowAlone) {
  keepLog_ = false;
  startRun(5, 1);
  for (int i = 0; i < 6; ++i) ground();
  const int count = m_->curQuest();
  const double next = m_->nextQx();
  QuestModelPtr second = pair(QuestingType::gaps);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->curqc, 7);
  EXPECT_EQ(second->actionType, QuestingActionType::onSecondJump);
  EXPECT_EQ(second->questType, QuestingType::gaps);
  EXPECT_EQ(second->posType, QuestingType::ladderbelow);
  EXPECT_EQ(m_->curQuest(), count);
  EXPECT_EQ(m_->nextQx(), next);
  EXPECT_EQ(ground()->curqc, 8);
}

TEST_F(SchedulerTest, AnswerTimes) {
  keepLog_ = false;
  startRun(6, 3);
  EXPECT_EQ(ground()->time, 15000);
  engine::setPlatformName("mac");
  EXPECT_EQ(ground()->time, 1500);
  engine::setPlatformName("windows");
  EXPECT_EQ(ground()->time, 15000);
  engine::setPlatformName("");
  EXPECT_EQ(engine::platformName(), "linux");

  zolvi::MapConfig cfg;
  cfg.timeConfig = {{20, 1000}, {40, 2000}, {-1, 9000}};
  const std::pair<int, double> rows[] = {{1, 1000}, {20, 1000}, {21, 2000}, {40, 2000}, {41, 9000}, {700, 9000}};
  for (auto [n, t] : rows) EXPECT_EQ(NewquestionManager::getTimeConfig(cfg, n), t) << n;
  keepLog_ = true;
  log_.clear();
  EXPECT_EQ(NewquestionManager::getTimeConfig(zolvi::Map1Config(), 601), 15000);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "···答题时间  ＝  \t15000");
}

TEST_F(SchedulerTest, ModuleGivesAFactoryAndAnUnknownMapGivesNothing) {
  keepLog_ = false;
  using Factory = std::function<std::shared_ptr<NewquestionManager>()>;
  auto* f = engine::ModuleLoader::instance().requireAs<Factory>("zolvi.manager.NewquestionManager");
  ASSERT_NE(f, nullptr);
  zolvi::ZolviGlobal.questManager = (*f)();
  ASSERT_NE(zolvi::ZolviGlobal.questManager, nullptr);
  ZolviTemp.mapN = 9;
  EXPECT_EQ(zolvi::ZolviGlobal.questManager->createAQ(-1e6, kW, 0), nullptr);
  EXPECT_EQ(zolvi::ZolviGlobal.questManager->justCreateOnTwoQ(QuestingType::gaps), nullptr);
}

}  // namespace
