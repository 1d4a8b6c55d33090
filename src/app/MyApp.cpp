/*
 * Brings the program up in two stages: loadMyApp opens the display and starts the core, then run
 * loads the game layer. The core comes first because the background and foreground overrides only
 * post to its message bus.
 */
#include "app/MyApp.h"

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Scene.h"

namespace app {

bool loadMyApp(bool headless) {
  (void)config::settings();
  engine::DirectorOptions options;
  options.headless = headless;
  options.width = config::CONFIG_SCREEN_WIDTH;
  options.height = config::CONFIG_SCREEN_HEIGHT;
  // A failure ends the start-up before "core.init", which registers a frame service on this same
  // director.
  if (!engine::director().init(options)) {
    engine::printError("the display could not be opened");
    return false;
  }
  engine::ModuleLoader::instance().require("core.init");
  return true;
}

void MyApp::run() {
  engine::addSearchPath("res/");
  engine::ModuleLoader::instance().require("zolvi.init");
}

void MyApp::onEnterBackground() { core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterBackground)); }

void MyApp::onEnterForeground() { core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterForeground)); }

}  // namespace app
