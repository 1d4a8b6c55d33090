/*
 * Shows one MapNode as the whole level select and registers a maker for the scene under kModule.
 * Music stops on entry, not in init, so merely creating the scene leaves the current track
 * playing. Messages targeting the scene are removed on exit and again on destruction.
 */
#include "zolvi/scenes/SelectGScene.h"

#include "core/base/BaseStartMovieScene.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"

namespace zolvi {

bool SelectGScene::init() {
  if (!engine::Scene::init()) return false;
  setName("SelectGScene");
  map_ = MapNode::create();
  addChild(map_);
  return true;
}

SelectGScene::~SelectGScene() { core::message.removeMessageByTarget(this); }

void SelectGScene::onEnter() {
  engine::Scene::onEnter();
  core::musicManager.stopMusic();
  engine::print("···SelectGScene:onEnter...");
}

void SelectGScene::onExit() {
  core::message.removeMessageByTarget(this);
  engine::Scene::onExit();
}

ENGINE_MODULE(SelectGScene::kModule, []() -> std::any {
  return core::SceneMaker([]() -> std::shared_ptr<engine::Scene> { return SelectGScene::create(); });
});

}  // namespace zolvi
