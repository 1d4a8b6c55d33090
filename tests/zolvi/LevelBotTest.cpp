// Bots that play whole levels headless through the run scene, as a child would, tapping the keypad,
// the prop buttons and the dialogs' buttons: one answers every question right, using the props on
// the way, and reaches the boss's result dialog on each of the 35 levels and leaves by one of its
// buttons; one answers wrong and walks through the revive offer, the score view and the
// wrong-answer list to the main menu; one loses to the boss. Each checks the run's lists, the
// record's counters and notebooks, and what the save file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "core/global/SaveData.h"
#include "engine/app/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/scenes/SelectGScene.h"
#include "zolvi/scenes/TollgateScene.h"
#include "zolvi/scenes/ZolViMScene.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/pause/PauseView.h"
#include "zolvi/view/wrongQuestion/ErrorView.h"

namespace {

using zolvi::BuffManager;
using zolvi::ZolviGlobal;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
using zolvi::ZVPlayerRecord;
using zolvitest::RunFixture;

// What the record keeps for the operation each map practises.
struct SignFields {
  std::string sign;
  int ZVPlayerRecord::*right;
  int ZVPlayerRecord::*wrong;
  std::vector<std::string> ZVPlayerRecord::*notebook;
  const char* rightKey;
  const char* wrongKey;
  const char* notebookKey;
};
const SignFields& fieldsOf(int map) {
  using R = ZVPlayerRecord;
  const auto& k = R::keys;
  static const std::vector<SignFields> table{
      {"+", &R::AddRightNum, &R::AddErrorNum, &R::AddWQuestion, k.AddRightNum, k.AddErrorNum, k.AddWQuestion},
      {"-", &R::ReduceRightNum, &R::ReduceErrorNum, &R::SubWQuestion, k.ReduceRightNum, k.ReduceErrorNum,
       k.SubWQuestion},
      {"*", &R::MultiplyRightNum, &R::MultiplyErrorNum, &R::MulWQuestion, k.MultiplyRightNum, k.MultiplyErrorNum,
       k.MulWQuestion},
      {"/", &R::ExceptRightNum, &R::ExceptErrorNum, &R::DivWQuestion, k.ExceptRightNum, k.ExceptErrorNum,
       k.DivWQuestion},
      {"+-", &R::AddSubRightRightNum, &R::AddSubErrorNum, &R::AddSubQuestion, k.AddSubRightRightNum,
       k.AddSubErrorNum, k.AddSubQuestion},
      {"*/", &R::MulDivRightNum, &R::MulDivErrorNum, &R::MulDivQuestion, k.MulDivRightNum, k.MulDivErrorNum,
       k.MulDivQuestion},
      {"+-*/", &R::AddSubMulDivRightNum, &R::AddSubMulDivErrorNum, &R::AddSubMulDivQuestion,
       k.AddSubMulDivRightNum, k.AddSubMulDivErrorNum, k.AddSubMulDivQuestion},
  };
  return table.at(static_cast<std::size_t>(map - 1));
}

class LevelBot : public RunFixture {
 protected:
  // One frame of the game's logic without drawing it: a level is thousands of frames, and only the
  // frames a bot taps in or keeps a picture of need drawing.
  void logicStep() {
    h.clock().setProcessMs(h.clock().processMs() + 1000.0 / 60.0);
    h.clock().setWallSeconds(h.clock().wallSeconds() + 1.0 / 60.0);
    engine::director().update();
  }
  // A tap finds its node by the drawing order of the frame before, so a drawn frame comes first.
  void tapIn(engine::Node* root, const std::string& name) {
    h.step();
    ASSERT_TRUE(root) << "nothing to tap " << name << " in";
    std::shared_ptr<engine::Node> w = engine::ui::LayoutReader::seek<engine::ui::Widget>(root, name);
    if (!w) w = root->findChildByName(name);
    ASSERT_TRUE(w) << "no " << name;
    tapWidget(*w);
  }
  void type(const std::string& digits) {
    h.step();
    typeEntry(digits);
  }
  template <typename T>
  T* dialog() {
    return h.scene() ? findOfKind<T>(h.scene().get()) : nullptr;
  }
  bool resultOpen() { return dialog<zolvi::Success>() || dialog<zolvi::Current>() || dialog<zolvi::Failure>(); }
  // Steps logic frames until the condition holds; false when it did not within `max`.
  bool runUntil(const std::function<bool()>& done, int max = 3000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      logicStep();
    }
    return done();
  }
  bool shotOf(const std::string& name) { return shot(name, "scenery"); }

  // The record as the save file holds it.
  static nlohmann::json savedRecord() {
    auto tree = core::userDataStore().load();
    return tree && tree->contains("zolviData") ? (*tree)["zolviData"] : nlohmann::json::object();
  }
  // Counters and notebook of the map's operation, in memory and on disk alike.
  static void expectSaved(const SignFields& f) {
    const auto saved = savedRecord();
    EXPECT_EQ(saved.value(f.rightKey, -1), ZVPlayer.*f.right);
    EXPECT_EQ(saved.value(f.wrongKey, -1), ZVPlayer.*f.wrong);
    EXPECT_EQ(saved.value(f.notebookKey, nlohmann::json::array()), nlohmann::json(ZVPlayer.*f.notebook));
    EXPECT_EQ(saved.value(ZVPlayerRecord::keys.HighrqNum, -1), ZVPlayer.HighrqNum);
    EXPECT_EQ(saved.value(ZVPlayerRecord::keys.AllGetNum, -1), ZVPlayer.AllGetNum);
  }
  // Sets a figure in memory only; it reaches the file only with the next save.
  static void markUnsaved() { ZVPlayer.DiamondNum = 4321; }
  static bool markSaved() { return savedRecord().value(ZVPlayerRecord::keys.DiamondNum, -1) == 4321; }
};

struct Level {
  int map;
  int level;
};
// What ctest's name of a case shows (by default its raw bytes).
void PrintTo(const Level& l, std::ostream* os) { *os << "map " << l.map << " level " << l.level; }

class RightBot : public LevelBot, public ::testing::WithParamInterface<Level> {};

// Every question right, each prop used once: the brake potion at the fourth question, the slow
// potion at the first monster and the flying shoes at the tenth (they answer the next five ordinary
// questions themselves). The boss is beaten and its result dialog leads on.
TEST_P(RightBot, PlaysTheLevelToItsResultDialogAndLeaves) {
  const Level lv = GetParam();
  const SignFields& f = fieldsOf(lv.map);
  ZVPlayer.RedPorpNum = 2;
  ZVPlayer.BluePorpNum = 2;
  ZVPlayer.FxxNum = 1;
  const int right0 = ZVPlayer.*f.right, wrong0 = ZVPlayer.*f.wrong, reached0 = ZVPlayer.AllGetNum;
  startRun({lv.map, lv.level, 1 + (lv.map + lv.level) % 5});
  ASSERT_EQ(h.scene()->getName(), "TollgateScene");

  struct Prop {
    int at;
    const char* button;
    int ZVPlayerRecord::*count;
    std::string_view buff;
  };
  // The slow potion acts on monsters only: it goes at the first monster.
  const std::vector<Prop> props{{3, "hongyao", &ZVPlayerRecord::RedPorpNum, BuffManager::buffs.BrakeDrug},
                                {-1, "lanyao", &ZVPlayerRecord::BluePorpNum, BuffManager::buffs.SlowDrug},
                                {9, "fxx", &ZVPlayerRecord::FxxNum, BuffManager::buffs.InShoes}};
  bool slowUsed = false;
  int typed = 0, countdowns = 0;
  std::shared_ptr<zolvi::Question> last;
  for (int i = 0; i < 30000 && !resultOpen(); ++i) {
    logicStep();
    auto q = cq();
    if (!q || q == last || !q->isruncd) continue;
    last = q;
    const bool boss = q->questModel->questType == zolvi::QuestingType::boss;
    for (const auto& p : props) {
      const bool monster = q->questModel->questType == zolvi::QuestingType::monster;
      if (p.at < 0 ? (!monster || slowUsed) : countdowns != p.at) continue;
      if (p.at < 0) slowUsed = true;
      const int before = ZVPlayer.*p.count;
      tapIn(ctor().root().get(), p.button);
      EXPECT_EQ(ZVPlayer.*p.count, before - 1) << p.button;
      EXPECT_TRUE(ZolviGlobal.buffManager->hasBuff(p.buff)) << p.button;
    }
    ++countdowns;
    if (lv.level == 3 && countdowns == 8) {
      EXPECT_TRUE(shotOf("run_map" + std::to_string(lv.map)));
    }
    if (cq() != q) continue;  // the shoes answered it
    auto answer = answerOf(*q);
    ASSERT_TRUE(answer) << q->questModel->queststr;
    type(*answer);
    ++typed;
    if (!boss) {
      EXPECT_TRUE(q->hasReply && q->state) << "the right answer resolved nothing: " << q->questModel->queststr
                                           << " = " << *answer << " entry " << ctor().enterNums;
    } else if (lv.level == 5) {
      // A frame of the defeat sequence, a second after the boss's answer.
      for (int k = 0; k < 60 && !resultOpen(); ++k) logicStep();
      EXPECT_TRUE(shotOf("boss_sequence_map" + std::to_string(lv.map)));
    }
  }
  ASSERT_TRUE(resultOpen()) << "no result dialog";
  const bool last35 = lv.map == 7 && lv.level == 5;
  EXPECT_TRUE(last35 ? static_cast<bool>(dialog<zolvi::Current>()) : static_cast<bool>(dialog<zolvi::Success>()));
  EXPECT_FALSE(dialog<zolvi::Failure>());
  EXPECT_LT(typed, countdowns) << "the shoes answered nothing";

  // Twenty questions reached, every one right; nothing wrong anywhere.
  EXPECT_EQ(ZolviTemp.totalN, 20);
  EXPECT_EQ(static_cast<int>(ZolviTemp.rightq->size()), ZolviTemp.totalN);
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_GE(ZVPlayer.*f.right - right0, ZolviTemp.totalN);
  EXPECT_EQ(ZVPlayer.*f.wrong, wrong0);
  EXPECT_TRUE((ZVPlayer.*f.notebook).empty());
  EXPECT_EQ(ZVPlayer.AllGetNum - reached0, 20);
  EXPECT_GE(ZVPlayer.HighrqNum, 20);
  for (const auto& m : *ZolviTemp.rightq) EXPECT_EQ(m->sign, f.sign);
  expectSaved(f);

  if (lv.level == 5) {
    h.step();
    EXPECT_TRUE(shotOf(std::string(last35 ? "result_current" : "result_success") + "_map" + std::to_string(lv.map)));
  }

  // Out through the dialog: the next level, or the level select; either way the record is saved.
  markUnsaved();
  auto* frame = h.find("resultFrame").get();
  const bool next = !last35 && lv.level % 2 == 1;
  tapIn(frame ? frame->getParent() : h.scene().get(), next ? "nextButton" : "selectButton");
  h.step(2);
  EXPECT_TRUE(markSaved()) << "leaving the run did not save";
  if (next) {
    ASSERT_TRUE(h.scene());
    EXPECT_EQ(h.scene()->getName(), "TollgateScene");
    EXPECT_EQ(ZolviTemp.mapN, lv.level < 5 ? lv.map : lv.map + 1);
    EXPECT_EQ(ZolviTemp.mapY, lv.level < 5 ? lv.level + 1 : 1);
    EXPECT_EQ(ZolviTemp.totalN, 0);
    EXPECT_FALSE(ZolviGlobal.buffManager->hasBuff(BuffManager::buffs.InShoes));
  } else {
    EXPECT_TRUE(dynamic_cast<zolvi::SelectGScene*>(h.scene().get()));
  }
}

std::vector<Level> allLevels() {
  std::vector<Level> out;
  for (int m = 1; m <= 7; ++m)
    for (int l = 1; l <= 5; ++l) out.push_back({m, l});
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, RightBot, ::testing::ValuesIn(allLevels()),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           return "map" + std::to_string(info.param.map) + "_level" + std::to_string(info.param.level);
                         });

class WrongBot : public LevelBot, public ::testing::WithParamInterface<int> {};

// Every question wrong, each resolved by its time-out, until a death: on map 1 the first death is
// revived with the one flower and the second is not. Then the score view, the wrong-answer list
// and the way to the main menu.
TEST_P(WrongBot, AnswersWrongToTheMainMenu) {
  const int map = GetParam();
  const int level = 1 + map % 5;
  const SignFields& f = fieldsOf(map);
  // One revive on map 1; elsewhere the first death is the end (a wrong bot may not meet a second
  // deadly question before the boss).
  const int deathsToEnd = map == 1 ? 2 : 1;
  ZVPlayer.BbtNum = deathsToEnd - 1;
  const int right0 = ZVPlayer.*f.right, wrong0 = ZVPlayer.*f.wrong;
  startRun({map, level, 1 + map % 5});

  std::vector<std::string> wrongTexts;  // in answer order
  int deaths = 0;
  std::shared_ptr<zolvi::Question> last;
  for (int i = 0; i < 30000 && deaths < deathsToEnd; ++i) {
    logicStep();
    ASSERT_FALSE(resultOpen()) << "the wrong bot reached the boss's result";
    if (reviveOfferOpen()) {
      ++deaths;
      h.step();
      if (deaths < deathsToEnd) {
        tapIn(dialog<zolvi::ReviveTip>(), "okButton");
        EXPECT_EQ(ZVPlayer.BbtNum, 0) << "the revive spends the flower";
        EXPECT_FALSE(reviveOfferOpen());
        EXPECT_TRUE(runUntil([&] { return !logic().IsGameOver; }, 600)) << "no revive";
      }
      continue;
    }
    auto q = cq();
    if (!q || q == last || !q->isruncd) continue;
    last = q;
    wrongTexts.push_back(q->questModel->queststr);
    // A wrong entry stands until the countdown runs out.
    type(wrongOf(*q));
  }
  ASSERT_EQ(deaths, deathsToEnd) << "the wrong bot did not die";
  ASSERT_TRUE(reviveOfferOpen());
  if (map == 1) {
    EXPECT_TRUE(shotOf("revive_offer"));
  }

  // Every answer was wrong; each reached one is in the run's list and every text in the notebook,
  // the newest first.
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_EQ(static_cast<int>(ZolviTemp.errorq->size()), ZolviTemp.totalN);
  EXPECT_EQ(ZVPlayer.*f.right, right0);
  EXPECT_EQ(ZVPlayer.*f.wrong - wrong0, static_cast<int>(wrongTexts.size()));
  const auto& book = ZVPlayer.*f.notebook;
  ASSERT_FALSE(book.empty());
  EXPECT_EQ(book.front(), wrongTexts.back());
  for (const auto& t : wrongTexts) EXPECT_NE(std::find(book.begin(), book.end(), t), book.end()) << t;
  for (const auto& m : *ZolviTemp.errorq) EXPECT_EQ(m->sign, f.sign);
  expectSaved(f);

  // Cancel: the score view.
  const auto errors = ZolviTemp.errorq;
  tapIn(dialog<zolvi::ReviveTip>(), "cancelButton");
  h.step();
  auto* score = dialog<zolvi::ScoreView>();
  ASSERT_TRUE(score) << "no score view";
  if (map == 1) {
      EXPECT_TRUE(shotOf("score_view"));
    }
  // On to the wrong-answer list, one row per wrong answer of this run.
  tapIn(score->layout(), "Button_7");
  h.step();
  auto* list = dialog<zolvi::ErrorView>();
  ASSERT_TRUE(list) << "no wrong-answer list";
  ASSERT_TRUE(list->list());
  EXPECT_EQ(list->list()->getItemCount(), errors->size());
  if (map == 1) {
      EXPECT_TRUE(shotOf("wrong_answer_list"));
    }
  // And back to the main menu, saving on the way out.
  markUnsaved();
  tapIn(list->layout(), "Button_2");
  h.step(2);
  EXPECT_TRUE(dynamic_cast<zolvi::ZolViMScene*>(h.scene().get())) << "not on the main menu";
  EXPECT_TRUE(markSaved()) << "leaving the run did not save";
  expectSaved(f);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, WrongBot, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "map" + std::to_string(info.param); });

// Right up to the boss, wrong at the boss: the boss wins and its result leads to the level select.
TEST_F(LevelBot, LosesToTheBoss) {
  const SignFields& f = fieldsOf(2);
  startRun({2, 4, 3});
  std::shared_ptr<zolvi::Question> last;
  std::string bossText;
  for (int i = 0; i < 30000 && !resultOpen(); ++i) {
    logicStep();
    auto q = cq();
    if (!q || q == last || !q->isruncd) continue;
    last = q;
    if (q->questModel->questType == zolvi::QuestingType::boss) {
      bossText = q->questModel->queststr;
      type(wrongOf(*q));
    } else {
      type(*answerOf(*q));
    }
  }
  ASSERT_TRUE(dialog<zolvi::Failure>()) << "no failure dialog";
  EXPECT_FALSE(dialog<zolvi::Success>());
  h.step();
  EXPECT_TRUE(shotOf("result_failure"));
  ASSERT_FALSE(bossText.empty());
  EXPECT_EQ(ZolviTemp.errorq->size(), 1u);
  EXPECT_EQ((ZVPlayer.*f.notebook).front(), bossText);
  expectSaved(f);
  markUnsaved();
  tapIn(h.find("resultFrame")->getParent(), "selectButton");
  h.step(2);
  EXPECT_TRUE(dynamic_cast<zolvi::SelectGScene*>(h.scene().get()));
  EXPECT_TRUE(markSaved());
}

}  // namespace
