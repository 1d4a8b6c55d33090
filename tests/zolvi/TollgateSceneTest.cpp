// The run scene, made through its module as the screens make it: what it resets and what it keeps,
// the layers it stacks and their depths, the scenery stepping before the logic, the map's music,
// a retry from the pause view, and what leaving disposes of and saves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "RunFixture.h"
#include "core/global/CoreMesgType.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "zolvi/layers/BackgroundLayer.h"
#include "zolvi/layers/FrontgroundMap3.h"
#include "zolvi/scenes/TollgateScene.h"
#include "zolvi/view/pause/PauseView.h"

namespace {

using zolvi::BuffManager;
using zolvi::ZolviGlobal;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
namespace Order = zolvi::GlobalParam::OrderLevel;

// Runs whole scenes against an audio backend that records its calls instead of playing. The
// helpers below ask the harness for its current scene at each call, so after a retry or a scene
// change they describe the new scene, and a test that needs the old one must keep its own pointer.
class TollgateSceneTest : public zolvitest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // A new recorder for each test, so calls made in one test cannot be counted in another.
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
  }
  void TearDown() override {
    RunFixture::TearDown();
    // The base teardown comes first, so whatever it does to the run still finds the recorder
    // installed.
    engine::setAudio(nullptr);
  }
  // The scene's children by depth, each named by what it is.
  std::map<int, std::string> stack() {
    std::map<int, std::string> out;
    for (const auto& c : h.scene()->getChildren()) {
      std::string kind = "other";
      // The grass is asked for first because a FrontgroundMap3 can pass for a BackgroundLayer too,
      // which is why scenery() has to exclude it. With the two casts swapped, map 4's grass would
      // be named scenery.
      if (dynamic_cast<zolvi::FrontgroundMap3*>(c.get())) kind = "grass";
      else if (dynamic_cast<zolvi::BackgroundLayer*>(c.get())) kind = "scenery";
      else if (dynamic_cast<zolvi::EndlessMapLayer*>(c.get())) kind = "world";
      else if (dynamic_cast<zolvi::EndlessLayer*>(c.get())) kind = "logic";
      else if (dynamic_cast<zolvi::EndlessCtorLayer*>(c.get())) kind = "control";
      // The map holds one kind per depth, so a second child at the same depth would overwrite the
      // first and vanish from the comparison. It is reported here before that happens.
      EXPECT_FALSE(out.count(c->getLocalZOrder())) << "two children at depth " << c->getLocalZOrder();
      out[c->getLocalZOrder()] = kind;
    }
    return out;
  }
  zolvi::BackgroundLayer* scenery() {
    for (const auto& c : h.scene()->getChildren())
      if (auto* b = dynamic_cast<zolvi::BackgroundLayer*>(c.get()); b && !dynamic_cast<zolvi::FrontgroundMap3*>(b))
        return b;
    return nullptr;
  }
  // Every scenery sprite's x.
  std::vector<float> sceneryXs() {
    // The sprites sit two levels down, inside the fills that are the layer's children. With no
    // scenery the list is empty, and two empty lists compare as not moved.
    std::vector<float> out;
    if (auto* b = scenery())
      for (const auto& fill : b->getChildren())
        for (const auto& s : fill->getChildren())
          if (dynamic_cast<engine::Sprite*>(s.get())) out.push_back(s->getPositionX());
    return out;
  }
  // Reads what reached the store, not the values in memory. A missing tree or key gives an empty
  // object, so a caller's value(key, -1) yields -1 instead of throwing.
  static nlohmann::json savedRecord() {
    auto tree = core::userDataStore().load();
    return tree && tree->contains("zolviData") ? (*tree)["zolviData"] : nlohmann::json::object();
  }

  std::shared_ptr<engine::RecordingAudio> audio;
};

TEST_F(TollgateSceneTest, StacksItsLayersAtTheirDepthsWithTheGrassOnMapFourOnly) {
  for (int map = 1; map <= 7; ++map) {
    h.director().reset();  // the run before leaves
    // Level and role vary with the map but stay within 1 to 5: map 1 gives 2, map 4 gives 5, map 5
    // wraps to 1 and map 7 gives 3.
    startRun({map, 1 + map % 5, 1 + map % 5});
    ASSERT_EQ(h.scene()->getName(), "TollgateScene");
    std::map<int, std::string> want{{Order::norLvl_1, "scenery"},
                                    {Order::norLvl_2, "world"},
                                    {Order::norLvl_3, "logic"},
                                    {Order::norLvl_5, "control"}};
    if (map == 4) want[Order::norLvl_4] = "grass";
    // The whole map is compared, so a missing layer, a wrong depth or an extra child named "other"
    // fails alike.
    EXPECT_EQ(stack(), want) << "map " << map;
    // The run's objects are in the holder and wired to each other.
    auto logicLayer = ZolviGlobal.tgLayer.lock();
    ASSERT_TRUE(logicLayer);
    // Comparing parents with the current scene rules out a layer left over from the previous map's
    // run.
    EXPECT_TRUE(logicLayer->mapLayer && logicLayer->mapLayer->getParent() == h.scene().get());
    EXPECT_TRUE(logicLayer->ctorui.lock() && logicLayer->ctorui.lock()->getParent() == h.scene().get());
    EXPECT_TRUE(ZolviGlobal.buffManager && ZolviGlobal.questManager);
    EXPECT_FALSE(logicLayer->IsPause) << "the runner runs once the scene is up";
  }
}

TEST_F(TollgateSceneTest, ResetsTheRunStateAndKeepsWhatCarriesOver) {
  // What an earlier run left behind.
  ZolviTemp.BossFlag = true;
  ZolviTemp.rightq->push_back(std::make_shared<zolvi::QuestModel>());
  ZolviTemp.errorq->push_back(std::make_shared<zolvi::QuestModel>());
  ZolviTemp.totalN = 12;
  ZolviTemp.questnum = 7;
  ZolviTemp.laderNum = 3;
  ZolviTemp.BossPause = true;
  ZolviTemp.laderFlag = true;
  ZolviTemp.isPause = true;
  ZolviTemp.backMove = true;
  ZolviTemp.curDiff = 100;
  ZolviTemp.allRamind = false;
  ZolviTemp.times = 42;
  ZolviTemp.isTimePause = false;
  // The local pointer keeps the old manager alive, so the new one cannot be made at the same
  // address and the inequality below really means another object.
  auto oldBuffs = BuffManager::create();
  oldBuffs->addBuff(BuffManager::buffs.InShoes);
  ZolviGlobal.buffManager = oldBuffs;
  ZolviTemp.curDiff = 100;

  startRun({5, 3, 2, zolvi::PlayType::Challenge, true});
  EXPECT_FALSE(ZolviTemp.BossFlag);
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_FALSE(ZolviTemp.cq.lock());
  EXPECT_EQ(ZolviTemp.questnum, 0);
  EXPECT_EQ(ZolviTemp.laderNum, 0);
  EXPECT_FALSE(ZolviTemp.BossPause);
  EXPECT_FALSE(ZolviTemp.laderFlag);
  EXPECT_FALSE(ZolviTemp.isPause);
  EXPECT_FALSE(ZolviTemp.backMove);
  EXPECT_EQ(ZolviTemp.curDiff, 0);
  EXPECT_NE(ZolviGlobal.buffManager, oldBuffs);
  EXPECT_FALSE(ZolviGlobal.buffManager->hasBuff(BuffManager::buffs.InShoes)) << "buffs do not carry over";
  // Kept.
  EXPECT_EQ(ZolviTemp.mapN, 5);
  EXPECT_EQ(ZolviTemp.mapY, 3);
  EXPECT_EQ(ZolviTemp.selectPalyerIndex, 2);
  EXPECT_EQ(ZolviTemp.playType, zolvi::PlayType::Challenge);
  EXPECT_TRUE(ZolviTemp.state);
  EXPECT_FALSE(ZolviTemp.allRamind);
  EXPECT_EQ(ZolviTemp.times, 42);
}

TEST_F(TollgateSceneTest, PlaysTheMapsMusicWhenTheSwitchIsOn) {
  for (bool on : {true, false}) {
    for (int map : {1, 6}) {
      core::userData["sysData"]["yinyue"] = on;
      // The previous run leaves before the recorder is cleared. In the other order, calls made
      // while it leaves would count towards this run.
      h.director().reset();
      audio->clearCalls();
      startRun({map, 1, 1});
      const auto plays = audio->callsOf(engine::AudioCall::Op::PlayMusic);
      const std::string track = "music/map" + std::to_string(map) + "_background.mp3";
      if (on) {
        // A fatal check, because the lines below index the first entry.
        ASSERT_EQ(plays.size(), 1u) << map;
        EXPECT_EQ(plays[0].path, track);
        EXPECT_TRUE(plays[0].loop);
        // Stopped first, so a retry starts the track from its beginning.
        ASSERT_FALSE(audio->calls().empty());
        EXPECT_EQ(audio->calls().front().op, engine::AudioCall::Op::StopMusic);
      } else {
        EXPECT_TRUE(plays.empty()) << map;
      }
    }
  }
}

TEST_F(TollgateSceneTest, SceneryMovesOneFrameAfterTheWorld) {
  // The scenery reads the flag as the frame before left it: it starts one frame after the world
  // starts scrolling and stops one frame after the world halts before a question.
  startRun({2, 2, 3});
  int starts = 0, stops = 0, halted = 0;
  bool moving = false;
  std::shared_ptr<zolvi::Question> ours;
  for (int i = 0; i < 700; ++i) {
    // The flag and the positions are both taken before the step, since the step may change either.
    // The scenery must then have moved exactly when this earlier value was true, not the value the
    // flag has afterwards.
    const bool before = ZolviTemp.backMove;
    const auto xs = sceneryXs();
    step();
    const bool moved = sceneryXs() != xs;
    ASSERT_EQ(moved, before) << "frame " << i;
    // Counts changes, not frames: still, moved, moved, still adds one start and one stop.
    if (moved != moving) ++(moved ? starts : stops);
    moving = moved;
    // Once the world scrolls, a question of our own stands ahead; it halts the world until its
    // answer, typed half a second into the halt.
    if (ZolviTemp.backMove && !ours) ours = placeNormal("4+4", actor().getPositionX() + 300);
    // The count rises only in frames where the logic is paused on our question, and the answer is
    // typed once, as the count passes 30.
    if (ours && cq() == ours && logic().IsPause && ++halted == 30) typeEntry("8");
  }
  EXPECT_GE(halted, 30) << "the world never halted";
  // One start opens the run and another must follow the halt, which shows that the answer set the
  // world moving again.
  EXPECT_GE(starts, 2);
  EXPECT_GE(stops, 1);
}

TEST_F(TollgateSceneTest, RetryFromThePauseViewStartsAFreshRunOfTheSameLevel) {
  startRun({3, 2, 4});
  auto q = untilCountdown();
  ASSERT_TRUE(q);
  ZVPlayer.FxxNum = 1;
  ctor().onShoesClick();
  // Without this, the later check that the buff is gone could pass because it was never gained.
  ASSERT_TRUE(ZolviGlobal.buffManager->hasBuff(BuffManager::buffs.InShoes));
  // Holding the old scene keeps its address from being reused, so the comparison after the retry
  // is reliable.
  const auto oldScene = h.scene();
  const auto oldLists = ZolviTemp.rightq;
  auto pause = engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "pausebtn");
  ASSERT_TRUE(pause);
  tapWidget(*pause);
  step();
  ASSERT_TRUE(findOfKind<zolvi::PauseView>(h.scene().get())) << "no pause view";
  EXPECT_TRUE(shot("pause_view", "scenery"));
  ZVPlayer.DiamondNum = 777;  // in memory only
  audio->clearCalls();
  auto retry = h.find("retryButton");
  ASSERT_TRUE(retry);
  tapWidget(*retry);
  step(2);
  ASSERT_NE(h.scene(), oldScene);
  ASSERT_EQ(h.scene()->getName(), "TollgateScene");
  EXPECT_EQ(ZolviTemp.mapN, 3);
  EXPECT_EQ(ZolviTemp.mapY, 2);
  EXPECT_FALSE(ZolviTemp.cq.lock()) << "the question of the old run is not current";
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  EXPECT_FALSE(ZolviTemp.isPause);
  EXPECT_FALSE(ZolviGlobal.buffManager->hasBuff(BuffManager::buffs.InShoes));
  EXPECT_EQ(ZolviTemp.curDiff, 0);
  // The fallback of -1 makes a record that was never written fail as clearly as one with an old
  // number.
  EXPECT_EQ(savedRecord().value(zolvi::ZVPlayerRecord::keys.DiamondNum, -1), 777) << "leaving did not save";
  // The music from its beginning: stopped, then started again.
  const auto& calls = audio->calls();
  ASSERT_GE(calls.size(), 2u);
  // Finds the first stop and the first play. Both must exist before their positions are compared
  // and the play is dereferenced.
  auto stopAt = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.op == engine::AudioCall::Op::StopMusic; });
  auto playAt = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.op == engine::AudioCall::Op::PlayMusic; });
  ASSERT_NE(stopAt, calls.end());
  ASSERT_NE(playAt, calls.end());
  EXPECT_LT(stopAt - calls.begin(), playAt - calls.begin());
  EXPECT_EQ(playAt->path, "music/map3_background.mp3");
  // The new run runs.
  EXPECT_GE(stepUntil([&] { return ZolviTemp.backMove; }, 600), 0);
}

TEST_F(TollgateSceneTest, LeavingDropsTheLayersListenersAndSaves) {
  startRun({1, 1, 1});
  step(30);
  // Counted while the run is up, to compare after it leaves. The later checks ask for strictly
  // fewer, so a count of zero here would fail them too.
  const auto drops = core::message.listenerCount(std::string(zolvi::MsgType::GetSomeDrop));
  const auto backs = core::message.listenerCount(core::CoreMesgType::onEnterBackground);
  ASSERT_GE(drops, 1u);
  ZVPlayer.DiamondNum = 555;
  h.director().replaceScene(engine::Scene::create());
  step();
  ASSERT_NE(h.scene()->getName(), "TollgateScene");
  EXPECT_LT(core::message.listenerCount(std::string(zolvi::MsgType::GetSomeDrop)), drops);
  EXPECT_LT(core::message.listenerCount(core::CoreMesgType::onEnterBackground), backs);
  EXPECT_EQ(savedRecord().value(zolvi::ZVPlayerRecord::keys.DiamondNum, -1), 555);
  // Going to the background after the run has left opens nothing and breaks nothing.
  h.background();
  h.foreground();
  // One more frame, so that anything the two calls put off gets its chance to run.
  step();
}

}  // namespace
