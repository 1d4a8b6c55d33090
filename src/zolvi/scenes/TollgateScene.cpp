/*
 * Builds a whole run in onEnter and takes it down in onExit. Entering resets the run state shared
 * through ZolviTemp, puts the two managers into ZolviGlobal, and then makes the layers in an order
 * the later ones rely on. The scene keeps only weak pointers to the logic and control layers, so
 * leaving works the same way when a layer could not be built and the entry stopped early.
 */
#include "zolvi/scenes/TollgateScene.h"

#include <any>
#include <string>

#include "core/base/BaseStartMovieScene.h"
#include "core/manager/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/TextureCache.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/BackgroundLayer.h"
#include "zolvi/layers/EndlessCtorLayer.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/BuffManager.h"
#include "zolvi/manager/NewquestionManager.h"

namespace zolvi {

namespace {

// A module that gives no maker is logged and yields null; the callers then leave that scenery out
// and the run goes on.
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
  return true;
}

void TollgateScene::onEnter() {
  engine::Scene::onEnter();
  ZolviTemp.isPause = false;
  ZolviTemp.backMove = false;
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

  // Both exist before the world layer, whose creation already asks the scheduler.
  ZolviGlobal.buffManager = BuffManager::create();
  ZolviGlobal.questManager = NewquestionManager::create();

  auto world = EndlessMapLayer::create();
  // The logic layer is tried only when the world exists, so this one test covers both failures.
  // After the early return logic_ and ctor_ stay empty.
  auto logic = world ? EndlessLayer::create() : nullptr;
  if (!logic) {
    engine::printError("TollgateScene: the run of map {} level {} could not be built", mapN, ZolviTemp.mapY);
    return;
  }
  addChild(world, Order::norLvl_2);
  addChild(logic, Order::norLvl_3);

  // The grass passes in front of the world and the runner, behind the keypad.
  if (mapN == 4)
    if (auto fg = makeScenery("zolvi.layers.FrontgroundMap3")) addChild(fg, Order::norLvl_4);

  // The global pointer and the world link are set before lazyInit, so both are in place while it
  // runs.
  ZolviGlobal.tgLayer = logic;
  logic->mapLayer = world;
  logic->lazyInit();

  logic_ = logic;
  auto ctor = EndlessCtorLayer::create();
  if (!ctor) {
    engine::printError("TollgateScene: the run's control layer could not be built");
    return;
  }
  logic->ctorui = ctor;
  addChild(ctor, Order::norLvl_5);
  ctor_ = ctor;

  // Warming uses what was recorded under this name earlier, so it must come before a new recording
  // under the same name begins.
  warmed_ = engine::textureCache().warm(kName);
  engine::textureCache().beginRecording(kName);
}

void TollgateScene::onExit() {
  // The control layer is disposed of before the logic layer it serves; a layer that was never made
  // fails the lock and is skipped.
  if (auto ctor = ctor_.lock()) ctor->dispose();
  if (auto logic = logic_.lock()) logic->dispose();
  ZVPlayer.saveValues();
  engine::textureCache().endRecording();
  warmed_.clear();
  engine::Scene::onExit();
}

ENGINE_MODULE("zolvi.scenes.TollgateScene",
              []() -> std::any { return core::SceneMaker([] { return TollgateScene::create(); }); });

}  // namespace zolvi
