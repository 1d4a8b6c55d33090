#include "core/base/BaseScene.h"

#include <any>

#include "core/base/BaseNode.h"
#include "core/manager/MessageManager.h"
#include "engine/module/ModuleLoader.h"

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
  if (auto add = prompt().addExitFun) add(*this);
  return true;
}

void BaseScene::onExit() {
  if (auto remove = prompt().removeExitFun) remove(*this);
  dropListeners(this);
  engine::Scene::onExit();
}

ENGINE_MODULE("core.base.BaseScene", []() -> std::any {
  return static_cast<std::shared_ptr<BaseScene> (*)()>(&BaseScene::create);
});

}  // namespace core
