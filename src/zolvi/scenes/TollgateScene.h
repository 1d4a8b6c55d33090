// The scene of one run: one level of one map, as `mapN` and `mapY` of ZolviTemp say. Entering it
// resets the run's state, makes the run's buffs and question scheduler, stacks the scenery, world,
// logic and control layers and starts the map's music; leaving it disposes of the control and logic
// layers and saves the player record, whichever way the child left. A run starts when another
// screen replaces the running scene with a new one, made through the module
// "zolvi.scenes.TollgateScene" (a core::SceneMaker).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace zolvi {

class EndlessCtorLayer;
class EndlessLayer;

class TollgateScene : public engine::Scene {
 public:
  static constexpr const char* kName = "TollgateScene";

  static std::shared_ptr<TollgateScene> create() { return engine::createNode<TollgateScene>(); }
  bool init() override;

  // Clears `isPause` and `backMove` of ZolviTemp first: the new run starts unpaused and still.
  // Not when the scene is made: a retry makes it while the old run is still on screen until the
  // frame ends, and that run must stay paused until then.
  void onEnter() override;
  void onExit() override;

 private:
  // This run's layers, for their disposal when the scene leaves; the scene owns them as children.
  std::weak_ptr<EndlessLayer> logic_;
  std::weak_ptr<EndlessCtorLayer> ctor_;
  // The pictures the last run asked for as it played (its world, questions, monsters and effects
  // are made as it scrolls), loaded while this one is made and held while it runs: the screens in
  // between gave them back, and reading them in the middle of play would stall a frame.
  std::vector<std::shared_ptr<engine::Texture>> warmed_;
};

}  // namespace zolvi
