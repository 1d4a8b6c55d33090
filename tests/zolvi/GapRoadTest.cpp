// The road the world layer lays before a gap whose slot lies beyond the end of the ground: at least
// twice the distance from the ground's end to the slot, and no more than one piece longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "WorldFixture.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {

using zolvi::EndlessMapLayer;
using zolvi::QuestingType;

class GapRoadTest : public WorldFixture {};

// Every level of the maps with gaps, scrolled in strides long enough that a gap's slot now and then
// lies beyond the end of the laid ground when the scheduler grants it (at the runner's 4 units a
// frame that window is a few units wide).
TEST_F(GapRoadTest, TheRoadBeforeAGapIsTwiceTheDistanceToItsSlot) {
  int found = 0;
  for (int map = 2; map <= 7; ++map) {
    for (int level = 1; level <= 5; ++level) {
      for (double speed : {4.0, 150.0, 400.0}) {
        zolvi::ZolviTemp.reset();
        zolvi::ZolviTemp.mapN = map;
        zolvi::ZolviTemp.mapY = level;
        zolvi::ZolviTemp.selectPalyerIndex = 1;
        zolvi::ZolviGlobal.questManager = zolvi::NewquestionManager::create();
        auto layer = EndlessMapLayer::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer);
        const double base = h.clock().processMs();
        int steps = 0;
        for (double x = -speed; x >= -30000; x -= speed) {
          const double end = layer->totalLen;
          const double slot = layer->nextQuestx;
          const std::size_t before = layer->questions.size();
          h.clock().setProcessMs(base + ++steps * 1000.0 / 60.0);
          layer->amendMapX(x);
          // Each question within a few units of the screen's right edge counts as reached, so
          // the scheduler goes on through the level.
          for (std::size_t i = 0; i < layer->questions.size(); ++i)
            if (i >= static_cast<std::size_t>(zolvi::ZolviTemp.totalN) && x + layer->questions[i]->rightX() <= 1024)
              ++zolvi::ZolviTemp.totalN;
          if (layer->questions.size() == before || end >= slot) continue;
          const auto& q = layer->questions[before];
          if (q->questModel->questType != QuestingType::gaps) continue;
          SCOPED_TRACE(::testing::Message() << "map " << map << " level " << level << " speed " << speed << " question "
                                            << q->questModel->curqc);
          // The end piece just before the gap; the road before it starts where the ground ended.
          const zolvi::Ground* edge = nullptr;
          double widest = 0;
          for (const auto& b : layer->buildings)
            if (auto* g = dynamic_cast<const zolvi::Ground*>(b.get())) {
              widest = std::max(widest, static_cast<double>(g->contentSize.width));
              if (g->rightX() == q->leftX()) edge = g;
            }
          ASSERT_TRUE(edge);
          ASSERT_EQ(edge->modelID, "end");
          const double road = edge->leftX() + 1 - end;  // pieces overlap by one unit
          EXPECT_GE(road, 2 * (slot - end));
          EXPECT_LT(road, 2 * (slot - end) + widest);
          ++found;
        }
        layer->removeFromParent();
      }
    }
  }
  EXPECT_GT(found, 0) << "no gap's slot ever lay beyond the ground";
}

}  // namespace
