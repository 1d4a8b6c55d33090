// A stage for the game's dialogs: the headless harness with a running scene, a private save folder
// with the save tree and the player record loaded from it (so what a dialog saves can be read back
// from the file), the run state at its start, silent recorded sound and the click hook cleared.
// Scene modules a dialog leaves for are stood in by plain named scenes while the real ones are
// not part of the build.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/config.h"
#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/module/ModuleLoader.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/Harness.h"
#include "support/TempDataDir.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace dialogtest {

// The last part of a dotted module name: the name the stand-in scene carries.
inline std::string sceneNameOf(const std::string& module) { return module.substr(module.rfind('.') + 1); }

// Defines a plain scene under a scene module's name unless the real scene is built in.
inline void standInScene(const std::string& module) {
  auto& loader = engine::ModuleLoader::instance();
  if (loader.isDefined(module)) return;
  const std::string name = sceneNameOf(module);
  loader.define(module, [name]() -> std::any {
    return core::SceneMaker([name] {
      auto s = engine::Scene::create();
      s->setName(name);
      return s;
    });
  });
}

// Replaces the running scene with a new one of the module, as the run layers do.
inline void replaceWith(const std::string& module) {
  if (auto next = core::BSMScene::makeScene(module)) engine::director().replaceScene(next);
}

// The centre of a node in design units.
inline engine::Vec2 centre(const engine::Node& node) { return support::Harness::centreOf(node); }

// A plain button that counts its clicks.
inline std::shared_ptr<engine::ui::Button> makeCounterButton(int& clicks) {
  auto b = engine::ui::Button::create();
  b->setContentSize({60.f, 60.f});
  b->setAnchorPoint({0.5f, 0.5f});
  b->addClickEventListener([&clicks](engine::ui::Widget*) { ++clicks; });
  return b;
}

class DialogTest : public ::testing::Test {
 protected:
  // The window's size in pixels (the design surface is 768 high and as wide as its shape).
  explicit DialogTest(int width = 1024, int height = 768) : h(width, height) {}
  void SetUp() override {
    config::resetSettings();
    config::settings().xxteaKey = "dialogs-test-key";
    core::message.removeAllMessage();
    core::ButtonEffect.reset();
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
    core::resetMusicManager();
    zolvi::ZolviTemp.reset();
    loadRecord();
    for (const char* m : {"zolvi.scenes.TollgateScene", "zolvi.scenes.ZolViMScene", "zolvi.scenes.SelectGScene"})
      standInScene(m);
    scene = h.run();
  }
  void TearDown() override {
    h.director().reset();
    engine::setAudio(nullptr);
    core::resetMusicManager();
    core::message.removeAllMessage();
    core::ButtonEffect.reset();
    zolvi::ZolviTemp.reset();
    zolvi::resetZVPlayer();
    core::resetUserData();
    config::resetSettings();
  }

  // A start of the program over the save folder: the tree from the file, then the record.
  void loadRecord() {
    zolvi::resetZVPlayer();
    core::resetUserData();
    core::initUserData();
    ASSERT_NE(engine::ModuleLoader::instance().requireAs<zolvi::ZVPlayerRecord*>(zolvi::kZVPlayerModule), nullptr);
  }
  // Writes a save file holding this record (and these core settings, when given), then starts over it.
  void startWith(const nlohmann::json& record, const nlohmann::json& sys = nullptr) {
    core::userData["zolviData"] = record;
    if (!sys.is_null()) core::userData["sysData"].update(sys);
    ASSERT_TRUE(core::saveUserData());
    loadRecord();
  }

  // Taps the named node's centre; fails the test when it is not on the scene.
  void tap(const std::string& name) { ASSERT_TRUE(h.tapNode(name)) << name; }

  testsupport::TempDataDir dir;
  std::shared_ptr<engine::RecordingAudio> audio;
  support::Harness h;
  std::shared_ptr<engine::Scene> scene;
};

}  // namespace dialogtest
