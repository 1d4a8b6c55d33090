/*
 * Covers the screen with a playing armature and removes itself when one of four bus messages
 * arrives. init puts the core folder on the search path and subscribes, and onEnter loads the
 * animation and starts it. onCleanup gives back both the animation data and the folder.
 */
#include "core/view/WaitingDialog.h"

#include <any>

#include "core/global/CoreMesgType.h"
#include "core/global/GlobalClient.h"
#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/module/ModuleLoader.h"

namespace core {

bool WaitingDialog::init() {
  if (!VQTipNode::init()) return false;
  GlobalClient.addCorePath("coreres");
  GlobalClient.addCorePathToSearch();
  // The four messages share one handler that ignores the payload, so a failed request closes the
  // overlay just as hideWaiting does.
  for (const auto& name : {CoreMesgType::hideWaiting, CoreMesgType::httpOperatingFailed, CoreMesgType::httpDataError,
                           CoreMesgType::httpFailed})
    message.addMessage(this, name, &WaitingDialog::onClose);
  return true;
}

void WaitingDialog::onClose(MsgPayload&) { closeSelf(); }

void WaitingDialog::onEnter() {
  VQTipNode::onEnter();
  // Entering again keeps the armature already made; a failed creation leaves it null, so the next
  // entry tries again.
  if (armature_) return;
  // Loaded afresh each time, so an overlay never plays data another one left behind.
  const std::string path = engine::ArmatureDataManager::pathForName(kArmature);
  engine::armatureDataManager().unload(path);
  engine::armatureDataManager().load(path);
  armature_ = engine::Armature::create(kArmature);
  if (!armature_) return;
  armature_->getAnimation()->play("Animation1");
  const engine::Size win = engine::director().getWinSize();
  armature_->setPosition(win.width / 2.f, win.height / 2.f);
  addChild(armature_, 100);
}

void WaitingDialog::onCleanup() {
  engine::armatureDataManager().unload(engine::ArmatureDataManager::pathForName(kArmature));
  GlobalClient.removeCorePathFromSearch();
}

ENGINE_MODULE("core.view.WaitingDialog", []() -> std::any {
  return static_cast<std::shared_ptr<WaitingDialog> (*)()>(&WaitingDialog::create);
});

}  // namespace core
