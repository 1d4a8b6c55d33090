#include "zolvi/scenes/TollgateScene.h"

#include <any>
#include <string>

#include "core/base/BaseStartMovieScene.h"
#include "core/manager/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/BackgroundLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace zolvi {

namespace {

std::shared_ptr<engine::Node> makeScenery(const std::string& module) {
  auto* maker = engine::ModuleLoader::instance().requireAs<BackgroundLayer::Maker>(module);
  if (!maker || !*maker) {
    engine::printError("TollgateScene: {} gives no scenery", module);
    return nullptr;
  }
  return (*maker)();
}

}  // namespace

bool TollgateScene::init() {
  if (!engine::Scene::init()) return false;
  setName(kName);
  ZolviTemp.isPause = false;
  ZolviTemp.backMove = false;
  return true;
}

void TollgateScene::onEnter() {
  engine::Scene::onEnter();
  namespace Order = GlobalParam::OrderLevel;
  const int mapN = ZolviTemp.mapN;

  // Stopping first makes a retry start the map's music from its beginning.
  core::musicManager.stopMusic();
  core::musicManager.playMusic("music/map" + std::to_string(mapN) + "_background.mp3", true);

  ZolviTemp.BossFlag = false;
  ZolviTemp.cleanQT();
  ZolviTemp.cq.reset();

  // The scenery is made first, so its frame step runs before the logic layer's in every frame.
  if (auto bg = makeScenery("zolvi.layers.BackgroundMap" + std::to_string(mapN))) addChild(bg, Order::norLvl_1);

  ZolviTemp.questnum = 0;
  ZolviTemp.laderNum = 0;
  ZolviTemp.BossPause = false;
  ZolviTemp.laderFlag = false;

  // The run's buffs are made here (they set curDiff to 0) once BuffManager lands in the tree.
  ZolviGlobal.questManager = NewquestionManager::create();

  // The world, logic and control layers are assembled here once they land in the tree.

  if (mapN == 4)
    if (auto fg = makeScenery("zolvi.layers.FrontgroundMap3")) addChild(fg, Order::norLvl_4);
}

void TollgateScene::onExit() {
  // The control and logic layers are disposed of here once they land in the tree.
  ZVPlayer.saveValues();
  engine::Scene::onExit();
}

ENGINE_MODULE("zolvi.scenes.TollgateScene",
              []() -> std::any { return core::SceneMaker([] { return TollgateScene::create(); }); });

}  // namespace zolvi
