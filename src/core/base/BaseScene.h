// The scene base that binds the hardware back key to the game's exit prompt while it runs and drops
// its bus listeners when it leaves.
//
// The exit prompt itself belongs to the start-up, which installs it through setExitPrompt; until
// then binding and unbinding do nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"

namespace core {

class BaseScene : public engine::Scene {
 public:
  // What binds (addExitFun) and unbinds (removeExitFun) the back key for a scene.
  struct ExitPrompt {
    std::function<void(BaseScene&)> addExitFun;
    std::function<void(BaseScene&)> removeExitFun;
  };
  // Installs the exit prompt that every BaseScene binds from now on (empty functions: no prompt).
  static void setExitPrompt(ExitPrompt prompt);
  static const ExitPrompt& exitPrompt();

  static std::shared_ptr<BaseScene> create() { return engine::createNode<BaseScene>(); }
  ~BaseScene() override;
  bool init() override;

  void onExit() override;
};

}  // namespace core
