// Gift boxes in a real run: a right answer to the gift question makes the runner jump into the box
// over it, which opens once and gives what it drew, counted and saved when the item's icon reaches
// its counter; after a wrong answer the runner passes under a box that stays shut.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "QuestionRunFixture.h"
#include "core/global/SaveData.h"
#include "zolvi/entity/GiftBox.h"

namespace {

using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::ZVPlayer;
using zolvi::ZVPlayerRecord;

class GiftBoxRunTest : public QuestionRunFixture {
 protected:
  // The prop counts of the record, and of the save file, by drop row key.
  struct Stock {
    std::map<std::string, int> live, saved;
  };
  static Stock stock() {
    auto tree = core::userDataStore().load();
    const nlohmann::json rec = tree && tree->contains("zolviData") ? (*tree)["zolviData"] : nlohmann::json::object();
    const auto& k = ZVPlayerRecord::keys;
    Stock s;
    s.live = {{"redy", ZVPlayer.RedPorpNum}, {"bluey", ZVPlayer.BluePorpNum}, {"bbt", ZVPlayer.BbtNum},
              {"fxx", ZVPlayer.FxxNum}, {"dia", ZVPlayer.DiamondNum}};
    s.saved = {{"redy", rec.value(k.RedPorpNum, -1)}, {"bluey", rec.value(k.BluePorpNum, -1)},
               {"bbt", rec.value(k.BbtNum, -1)},           {"fxx", rec.value(k.FxxNum, -1)},
               {"dia", rec.value(k.DiamondNum, -1)}};
    return s;
  }
  // The box hooked to the question.
  std::shared_ptr<zolvi::GiftBox> boxOf(const zolvi::Question& q) {
    for (const auto& b : world().buildings)
      if (auto box = std::dynamic_pointer_cast<zolvi::GiftBox>(b); box && box->hookq.lock().get() == &q) return box;
    return nullptr;
  }
};

// Boxes one after another in one run, until one has given an item (a box may draw nothing): each
// opens once, on the right answer's jump, and exactly the item it drew is counted and saved.
TEST_F(GiftBoxRunTest, ARightAnswerJumpsIntoTheBoxAndItsItemIsCountedAndSaved) {
  startRun({1, 1, 1, zolvi::PlayType::Challenge, false});
  int items = 0;
  for (int n = 0; n < 8 && items == 0; ++n) {
    SCOPED_TRACE(::testing::Message() << "box " << n + 1);
    auto q = placeQuestion(QuestingType::gift, QuestingActionType::nojump, "5+" + std::to_string(n),
                           actor().getPositionX() + 700);
    ASSERT_TRUE(q);
    auto box = boxOf(*q);
    ASSERT_TRUE(box) << "no box over the gift question";
    ASSERT_EQ(nextHalt(), q);
    typeEntry(*answerOf(*q));
    const Stock before = stock();
    ASSERT_GE(runUntil([&] { return box->hasget; }, 300), 0) << "the runner never reached the box";
    EXPECT_EQ(box->curState, "open");
    ASSERT_TRUE(box->drawn);
    const std::string key(box->drawn->key);
    // The icon rises from the box, then flies to its counter: a second in all.
    runUntil([] { return false; }, 70);
    const Stock after = stock();
    for (const auto& [k, n] : before.live) {
      SCOPED_TRACE(k);
      const int gained = k == key ? 1 : 0;
      EXPECT_EQ(after.live.at(k), n + gained);
      if (gained) {
        EXPECT_EQ(after.saved.at(k), n + 1) << "counted but not saved";
      }
    }
    EXPECT_FALSE(box->isVisible()) << "an opened box goes";
    if (key != "nothing") ++items;
    ASSERT_FALSE(logic().IsGameOver);
  }
  EXPECT_GT(items, 0) << "eight boxes and not one item";
}

TEST_F(GiftBoxRunTest, AfterAWrongAnswerTheBoxStaysShut) {
  startRun({1, 1, 1, zolvi::PlayType::Challenge, false});
  auto q = placeQuestion(QuestingType::gift, QuestingActionType::nojump, "5+4", actor().getPositionX() + 700, "+",
                         2000);
  ASSERT_TRUE(q);
  auto box = boxOf(*q);
  ASSERT_TRUE(box);
  ASSERT_GE(runUntil([&] { return cq() == q; }, 60), 0);
  typeEntry(wrongOf(*q));
  ASSERT_GE(runUntil([&] { return q->hasReply; }, 300), 0) << "no time-out";
  const Stock before = stock();
  ASSERT_GE(runUntil([&] { return actor().getLeftBottomPos().x > box->rightX() + 50; }, 600), 0);
  runUntil([] { return false; }, 70);
  EXPECT_FALSE(box->hasget);
  EXPECT_EQ(box->curState, "close");
  EXPECT_EQ(stock().live, before.live);
}

}  // namespace
