/*
 * Starts the zolvi game and takes it down again. Requiring the init module runs the start-up,
 * which loads the data and manager modules, sets the click sound and film hooks and shows the
 * first scene. Modules loaded through here go into a shared record of names, which the full
 * clean-up walks to drop them from the loader. The lighter reset only forgets those names, but
 * both drop the init module itself.
 */
#include "zolvi/ZolviInit.h"

#include <ctime>

#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/CoreGlobals.h"
#include "core/global/GlobalClient.h"
#include "core/global/UserData.h"
#include "core/manager/MusicManager.h"
#include "core/net/VQHttp.h"
#include "core/protocol/coreprotocol.h"
#include "core/util/Banner.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/TextureCache.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/global/HubMode.h"
#include "zolvi/manager/TimeManager.h"
#include "zolvi/station/StationMsg.h"

namespace zolvi {
namespace {

std::set<std::string>& loadRecord() {
  static std::set<std::string> record;
  return record;
}

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Points into core::userData rather than at a copy, so use the result before that record changes.
// Null unless coreUserData is an object holding a userid.
const nlohmann::json* hubLogin() {
  const nlohmann::json& root = core::userData;
  if (!root.is_object()) return nullptr;
  auto it = root.find("coreUserData");
  if (it == root.end() || !it->is_object() || !it->contains("userid")) return nullptr;
  return &*it;
}

}  // namespace

std::any& requireZv(const std::string& name) {
  engine::print("引用 [zolvi->model] : {} , time:[{}]", name, processorSeconds());
  auto& loader = engine::ModuleLoader::instance();
  // A module that was already loaded is not recorded, so the clean-up leaves it to whoever loaded
  // it.
  if (!loader.isLoaded(name)) loadRecord().insert(name);
  return loader.require(name);
}

std::any& reloadZv(const std::string& name) {
  // Dropping comes first: requireZv records only names the loader does not hold, so the erased
  // name is entered again.
  engine::ModuleLoader::instance().drop(name);
  loadRecord().erase(name);
  return requireZv(name);
}

const std::set<std::string>& zolviLoadRecord() { return loadRecord(); }

bool replaceSceneZv(const std::string& module) {
  // Loading through requireZv first puts the scene's module in the record.
  requireZv(module);
  return core::BSMScene::replaceWith(module);
}

void cleanZolViFrame() {
  // The player's data must be sent before releaseZVPlayer lets the player go.
  ZVPlayer.saveDataToServer();
  core::GlobalClient.iszolviinit = false;
  releaseZVPlayer();
  if (stationMsg) {
    stationMsg->dispose();
    stationMsg = nullptr;
  }
  auto& loader = engine::ModuleLoader::instance();
  for (const std::string& name : loadRecord()) loader.drop(name);
  engine::print("纹理缓存数量: {}", engine::textureCache().size());
  engine::textureCache().removeUnusedTextures();
  core::printBanner("CLEAN ORVELANE_ZOLVI FRAMEWORK");
  loader.drop(kZolviInitModule);
  loader.drop("zolvi.scenes.ZolViMScene");
  loadRecord().clear();
}

void zolviInit() {
  core::printBanner("LOAD ORVELANE_ZOLVI FRAMEWORK");
  loadRecord().clear();

  requireZv(kZVPlayerModule);
  requireZv("zolvi.global.ZolviGlobal");
  requireZv("zolvi.global.AssetGlobal");
  requireZv("zolvi.data.sys.ZolviTemp");
  // The pointer form of any_cast gives null on a type mismatch instead of throwing; an empty table
  // is skipped too, leaving timeManager as it was.
  if (auto* tick = std::any_cast<TimeManagerTable*>(&requireZv(kTimeManagerModule)); tick && *tick) {
    timeManager = (*tick)->init();  // nothing starts in hub mode
  }
  if (auto* station = std::any_cast<StationMsgTable*>(&requireZv(kStationMsgModule)); station && *station) {
    stationMsg = &(*station)->init();
  }

  core::ButtonEffect.buttonMusicFun = [] {
    engine::print("播放点击音效");
    core::musicManager.playEffect("music/music_button.mp3", false);
  };

  core::GAME_SERVER_ID = 1;
  // The condition is evaluated at each call, so later changes of mode or server id count.
  core::BSMScene::setStartInSecondFilm([] { return isHubMode() && core::GAME_SERVER_ID != 0; });

  if (isHubMode()) {
    const nlohmann::json* login = hubLogin();
    if (!login) {
      // Leaving here keeps the modules and hooks set up above, but skips the request, the seeding
      // and the first scene.
      engine::printError("zolvi.init: hub mode without a login record; no game scene is shown");
      return;
    }
    core::https.pushData({{"function_id", core::coreprotocol::getSmallGameData},
                          {"userid", (*login)["userid"]},
                          {"gameid", core::GAME_SERVER_ID}},
                         core::coreprotocol::smallGameUrl);
  }

  // The factor keeps thousandths of a millisecond in the whole-number seed: 12.345 ms gives about
  // 12345.
  engine::random().seed(static_cast<std::uint64_t>(engine::clock().processMs() * 1000.0));

  const char* first = core::IS_PC ? "zolvi.scenes.StartScene" : "zolvi.scenes.ZolviMovie";
  if (auto scene = core::BSMScene::makeScene(first)) engine::director().runWithScene(scene);
}

void resetZolviInit() {
  TimeManager.dispose();
  timeManager = nullptr;
  if (stationMsg) stationMsg->dispose();
  resetGameStation();
  loadRecord().clear();
  core::BSMScene::setStartInSecondFilm(nullptr);
  engine::ModuleLoader::instance().drop(kZolviInitModule);
}

ENGINE_MODULE(kZolviInitModule, []() -> std::any {
  zolviInit();
  return {};
});

}  // namespace zolvi
