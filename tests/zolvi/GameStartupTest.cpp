// The game layer's start-up and its hub-mode teardown: the order of what it loads, the load
// record, the click sound, the first scene on a desktop and on a phone, and hub mode's requests.
#include "core/base/BaseStartMovieScene.h"
#include "core/global/GlobalClient.h"
#include "engine/device/RecordingChannelAgent.h"
#include "engine/video/FilmPlayer.h"
#include "engine/video/RecordingFilmPlayer.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/scenes/StartScene.h"
#include "zolvi/scenes/ZolViMScene.h"
#include "zolvi/manager/TimeManager.h"
#include "zolvi/scenes/ZolviMovie.h"

namespace zolvitest {
namespace {

class GameStartupTest : public ScreenTest {
 protected:
  void phone() {
    engine::setChannelAgent(std::make_shared<engine::RecordingChannelAgent>());
    engine::FilmPlayer::setFactory([] { return engine::RecordingFilmPlayer::create(); });
    engine::setPlatformName("android");
  }
};

TEST_F(GameStartupTest, LoadsItsModulesInOrderAndRecordsThem) {
  boot();
  EXPECT_TRUE(log->has("LOAD ORVELANE_ZOLVI FRAMEWORK"));
  EXPECT_EQ(core::GAME_SERVER_ID, 1);
  const std::vector<std::string> order{"zolvi.data.info.ZVPlayer", "zolvi.global.ZolviGlobal", "zolvi.global.AssetGlobal",
                                       "zolvi.data.sys.ZolviTemp", "zolvi.manager.TimeManager", "zolvi.station.StationMsg"};
  std::vector<std::string> logged;
  for (const auto& l : log->lines) {
    const std::string tag = "引用 [zolvi->model] : ";
    if (auto p = l.text.find(tag); p != std::string::npos) {
      const std::string rest = l.text.substr(p + tag.size());
      logged.push_back(rest.substr(0, rest.find(" ,")));
    }
  }
  ASSERT_GE(logged.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(logged.begin(), logged.begin() + 6), order);
  for (const auto& m : order) EXPECT_TRUE(zolvi::zolviLoadRecord().count(m)) << m;
  // The first scene is loaded by the platform's loader directly, so the teardown leaves it.
  EXPECT_FALSE(zolvi::zolviLoadRecord().count("zolvi.scenes.StartScene"));
  EXPECT_NE(sceneAs<zolvi::StartScene>(), nullptr);
  ASSERT_NE(zolvi::stationMsg, nullptr);

  // Loaded again: the cached value, logged again, nothing new recorded.
  const auto before = zolvi::zolviLoadRecord();
  const int logs = log->count("zolvi.data.info.ZVPlayer");
  auto& again = zolvi::requireZv("zolvi.data.info.ZVPlayer");
  EXPECT_EQ(std::any_cast<zolvi::ZVPlayerRecord*>(again), &zolvi::ZVPlayer);
  EXPECT_EQ(log->count("zolvi.data.info.ZVPlayer"), logs + 1);
  EXPECT_EQ(zolvi::zolviLoadRecord(), before);
  // A module that gives nothing back yields true.
  EXPECT_TRUE(std::any_cast<bool>(zolvi::requireZv("zolvi.global.ZolviGlobal")));
  // Reloading runs it again.
  zolvi::ZolviTemp.mapN = 4;
  zolvi::reloadZv("zolvi.data.sys.ZolviTemp");
  EXPECT_EQ(zolvi::ZolviTemp.mapN, 1);
  EXPECT_TRUE(zolvi::zolviLoadRecord().count("zolvi.data.sys.ZolviTemp"));
}

TEST_F(GameStartupTest, EveryClickPlaysTheClickSoundOnceUnlessTheSoundIsOff) {
  boot();
  wait(0.7);
  audio->clearCalls();
  ASSERT_TRUE(harness->tapNode("enter"));
  EXPECT_EQ(plays("music/music_button.mp3"), 1);
  EXPECT_TRUE(log->has("播放点击音效"));
  harness->step();
  core::userData["sysData"]["yinxiao"] = false;
  audio->clearCalls();
  ASSERT_TRUE(harness->tapNode("start"));
  EXPECT_EQ(plays("music/music_button.mp3"), 0);
}

TEST_F(GameStartupTest, OnAPhoneTheStartFilmsComeFirst) {
  phone();
  boot();
  auto films = sceneAs<zolvi::ZolviMovie>();
  ASSERT_NE(films, nullptr);
  EXPECT_FALSE(films->isSecondFilm());
}

TEST_F(GameStartupTest, HubModeWithoutALoginShowsNoGameScene) {
  zolvi::setHubMode(true);
  boot();
  EXPECT_EQ(sceneAs<zolvi::StartScene>(), nullptr);
  for (const auto& e : core::https.msglist()) EXPECT_NE(e.fields.value("function_id", 0), 30001);
}

// The hub's way out: the record goes up, the station and the recorded modules go, and the next
// entry runs the start-up afresh.
TEST_F(GameStartupTest, TheHubTeardownUploadsTheRecordAndUnloadsTheGameLayer) {
  zolvi::setHubMode(true);
  boot([] { core::userData["coreUserData"] = {{"userid", 42}}; });
  EXPECT_TRUE(core::BSMScene::makeScene(zolvi::ZolviMovie::kModule) != nullptr);
  core::https.init();
  zolvi::ZVPlayer.RedPorpNum = 4;
  zolvi::ZVPlayer.saveValues();
  core::GlobalClient.iszolviinit = true;
  auto& loader = engine::ModuleLoader::instance();
  ASSERT_TRUE(loader.isLoaded("zolvi.init"));
  ASSERT_TRUE(loader.isLoaded("zolvi.station.StationMsg"));
  zolvi::cleanZolViFrame();
  ASSERT_EQ(core::https.msglist().size(), 1u);
  const auto& up = core::https.msglist().front();
  EXPECT_EQ(up.url, core::VQHttp::serverUrl("/orvelane/s/Orvelane"));
  EXPECT_EQ(up.fields["function_id"], 30000);
  EXPECT_EQ(up.fields["userid"], 42);
  EXPECT_EQ(up.fields["gameid"], 1);
  EXPECT_EQ(up.fields["data"]["sha_che_yao"], 4);
  EXPECT_FALSE(core::GlobalClient.iszolviinit);
  EXPECT_EQ(zolvi::stationMsg, nullptr);
  EXPECT_TRUE(zolvi::zolviLoadRecord().empty());
  EXPECT_FALSE(loader.isLoaded("zolvi.init"));
  EXPECT_FALSE(loader.isLoaded("zolvi.data.info.ZVPlayer"));
  EXPECT_FALSE(loader.isLoaded("zolvi.scenes.ZolViMScene"));
  EXPECT_EQ(zolvi::ZVPlayer.RedPorpNum, 0);
  EXPECT_TRUE(log->has("CLEAN ORVELANE_ZOLVI FRAMEWORK"));
  // The station's listeners went with it: a background changes nothing.
  harness->background();
  EXPECT_TRUE(zolvi::ZVPlayer.SignOutTime.empty());
}

TEST_F(GameStartupTest, TheStartFilmsShortcutInHubModeNeedsTheServerId) {
  zolvi::setHubMode(true);
  phone();
  boot([] { core::userData["coreUserData"] = {{"userid", 42}}; });
  auto films = sceneAs<zolvi::ZolviMovie>();
  ASSERT_NE(films, nullptr);
  EXPECT_TRUE(films->isSecondFilm());
  core::GAME_SERVER_ID = 0;
  harness->director().replaceScene(core::BSMScene::makeScene(zolvi::ZolviMovie::kModule));
  harness->step();
  films = sceneAs<zolvi::ZolviMovie>();
  ASSERT_NE(films, nullptr);
  EXPECT_FALSE(films->isSecondFilm());
}

// Outside hub mode the upload does nothing.
TEST_F(GameStartupTest, TheRecordUploadIsForHubModeOnly) {
  boot([] { core::userData["coreUserData"] = {{"userid", 42}}; });
  core::https.init();
  zolvi::ZVPlayer.saveDataToServer();
  EXPECT_TRUE(core::https.msglist().empty());
}

}  // namespace
}  // namespace zolvitest

namespace zolvitest {
namespace {

// In hub mode the main menu has a way back to the hub: the music stops and the game layer is torn
// down (the record uploaded first).
TEST_F(GameStartupTest, TheMenusBackToHubButtonLeavesForTheHub) {
  zolvi::setHubMode(true);
  boot([] { core::userData["coreUserData"] = {{"userid", 7}}; });
  wait(0.7);
  ASSERT_TRUE(harness->tapNode("enter"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
  ASSERT_NE(harness->find("backToHub"), nullptr);
  audio->clearCalls();
  core::https.init();
  ASSERT_TRUE(harness->tapNode("backToHub"));
  harness->step();
  EXPECT_FALSE(audio->callsOf(engine::AudioCall::Op::StopMusic).empty());
  EXPECT_TRUE(log->has("CLEAN ORVELANE_ZOLVI FRAMEWORK"));
  EXPECT_FALSE(engine::ModuleLoader::instance().isLoaded("zolvi.init"));
  bool uploaded = false;
  for (const auto& e : core::https.msglist()) uploaded |= e.fields.value("function_id", 0) == 30000;
  EXPECT_TRUE(uploaded);
}

TEST_F(GameStartupTest, OutsideHubModeTheMenuHasNoWayToTheHub) {
  boot();
  wait(0.7);
  ASSERT_TRUE(harness->tapNode("enter"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
  EXPECT_EQ(harness->find("backToHub"), nullptr);
}

}  // namespace
}  // namespace zolvitest

namespace zolvitest {
namespace {

// The rest-reminder tick reads the same hub switch as the rest of the game: in hub mode it never
// starts, so no second is counted and no reminder comes.
TEST_F(GameStartupTest, InHubModeTheRestReminderTickNeverStarts) {
  zolvi::setHubMode(true);
  boot([] { core::userData["coreUserData"] = {{"userid", 7}}; });
  EXPECT_EQ(zolvi::timeManager, nullptr);
  EXPECT_FALSE(zolvi::TimeManager.isStarted());
  wait(3.0);
  EXPECT_EQ(zolvi::ZolviTemp.times, 0);
}

// The hub's back button empties the main menu before the game layer is torn down: nothing left
// on it can act, and a save after the teardown cannot write the record's defaults over the
// player's record (in the tree or in the file).
TEST_F(GameStartupTest, AfterTheBackToHubButtonNoSaveWritesTheDefaultsOverTheRecord) {
  zolvi::setHubMode(true);
  boot([] { core::userData["coreUserData"] = {{"userid", 7}}; });
  wait(0.7);
  ASSERT_TRUE(harness->tapNode("enter"));
  harness->step();
  auto menu = sceneAs<zolvi::ZolViMScene>();
  ASSERT_NE(menu, nullptr);
  zolvi::ZVPlayer.RedPorpNum = 4;
  ASSERT_TRUE(zolvi::ZVPlayer.saveValues());
  ASSERT_TRUE(harness->tapNode("backToHub"));
  harness->step();
  EXPECT_TRUE(menu->getChildren().empty());
  EXPECT_EQ(harness->find("settings"), nullptr);
  EXPECT_EQ(harness->find("start"), nullptr);
  EXPECT_EQ(zolvi::ZVPlayer.RedPorpNum, 0);
  // What the settings dialog or a run would do next.
  EXPECT_FALSE(zolvi::ZVPlayer.saveValues());
  EXPECT_EQ(core::userData["zolviData"]["sha_che_yao"], 4);
  core::resetUserData();
  core::initUserData();
  EXPECT_EQ(core::userData["zolviData"]["sha_che_yao"], 4);
}

}  // namespace
}  // namespace zolvitest
