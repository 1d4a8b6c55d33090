/*
 * Keeps one back-key binding for the whole process, so a later bind replaces the earlier one. On a
 * press the handler checks that its node still lives and runs, then asks through the channel SDK
 * or a native alert.
 */
#include "core/platform/ExitPrompt.h"

#include <string>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/manager/GameAgent.h"
#include "engine/app/Director.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/NativeAlert.h"
#include "engine/scene/Node.h"

namespace core {
namespace {

// The node whose back key is bound; weak, so a node that went away binds nothing.
std::weak_ptr<engine::Node>& boundNode() {
  static std::weak_ptr<engine::Node> node;
  return node;
}

}  // namespace

void addExitFun(engine::Node* target) {
  if (!target) return;
  std::weak_ptr<engine::Node> weak = target->weak_from_this();
  boundNode() = weak;
  engine::director().setOnBackKey([weak] {
    std::shared_ptr<engine::Node> node = weak.lock();
    if (node && node->isRunning()) showExitAlert();
  });
}

void removeExitFun(engine::Node* target) {
  std::shared_ptr<engine::Node> bound = boundNode().lock();
  // A node whose binding was replaced returns here and cannot clear its successor's; a null target
  // skips the test and unbinds whichever node holds the key.
  if (target && bound.get() != target) return;
  boundNode().reset();
  engine::director().setOnBackKey(nullptr);
}

void showExitAlert() {
  if (isHubMode() && IS_CHANNEL_SDK) {
    if (engine::ChannelAgent* agent = engine::channelAgent()) {
      const std::string channel = agent->channelId();
      engine::ChannelUserPlugin* user = agent->userPlugin();
      // If any condition fails, control falls through to the alert below.
      if ((channel == "000016" || channel == "000005") && user && user->isFunctionSupported("exit")) {
        user->callFunction("exit");
        return;
      }
    }
  }
  engine::showAlert(kExitTitle, kExitText, {"YES", "NO"}, [](int button) {
    // Buttons count from 0 in list order: 0 is "YES", and any other index leaves the app running.
    if (button != 0) return;
    gameAgent.singOut();
    engine::director().end();
  });
}

}  // namespace core
