/*
 * Holds one exit prompt for all scenes: init binds through it, and onExit unbinds before the
 * listeners go and the engine's exit runs.
 */
#include "core/base/BaseScene.h"

#include "core/base/BaseNode.h"
#include "core/manager/MessageManager.h"

namespace core {
namespace {
BaseScene::ExitPrompt& prompt() {
  static BaseScene::ExitPrompt p;
  return p;
}
}  // namespace

void BaseScene::setExitPrompt(ExitPrompt p) { prompt() = std::move(p); }
const BaseScene::ExitPrompt& BaseScene::exitPrompt() { return prompt(); }

BaseScene::~BaseScene() { message.removeMessageByTarget(this); }

bool BaseScene::init() {
  if (!engine::Scene::init()) return false;
  setName("BaseScene");
  // Bound on creation, not on entering: a scene made earlier does not pick up a prompt installed
  // later.
  if (auto add = prompt().addExitFun) add(*this);
  return true;
}

void BaseScene::onExit() {
  if (auto remove = prompt().removeExitFun) remove(*this);
  dropListeners(this);
  engine::Scene::onExit();
}


}  // namespace core
