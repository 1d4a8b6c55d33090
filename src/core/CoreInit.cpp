#include "core/CoreInit.h"

#include <any>
#include <memory>
#include <string>

#include "config/config.h"
#include "core/base/BaseScene.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/global/GlobalClient.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "core/manager/AdsManager.h"
#include "core/manager/GameAgent.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "core/manager/SGDownManager.h"
#include "core/manager/ShareManager.h"
#include "core/manager/TimerManager.h"
#include "core/net/VQHttp.h"
#include "core/net/VQSocket.h"
#include "core/platform/ExitPrompt.h"
#include "core/station/StationMsg.h"
#include "core/util/Banner.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/base/Timers.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/DeviceId.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Platform.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ResourcePath.h"

namespace core {
namespace {

constexpr const char* kTag = "core.init";
const std::string kErrorRule(40, '-');

int& httpPollService() {
  static int id = 0;
  return id;
}

void step(const char* what) { engine::printLog(kTag, "{}", what); }

void logError(const char* header, const std::string& message, const std::string& where) {
  engine::printError("{}", header);
  engine::printError("ERROR: {}", message);
  engine::printError("");
  // No stack trace survives a C++ exception; the place that caught it stands in for one.
  engine::printError("caught in: {}", where);
}

std::string cachePathFor(const std::string& writable) {
  std::string path = writable;
  if (engine::platformName() == "ios") {
    const std::string from = "Documents", to = "Library/Caches";
    for (std::size_t at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size()))
      path.replace(at, from.size(), to);
  }
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// Hub mode on iOS: the identifier lives in the keychain, so it survives a reinstall.
void keychainIdentifier() {
  engine::BridgeDict args;
  args["listener"] = engine::BridgeCallback([](const nlohmann::json& answer) {
    const std::string item = answer.is_string() ? answer.get<std::string>() : std::string();
    if (item.size() < 2) {
      engine::BridgeDict store;
      store["keyValue"] = coreUUID;
      engine::nativeBridge().callIos("AppController", "setKeychain", std::move(store));
    } else {
      coreUUID = item;
    }
  });
  engine::nativeBridge().callIos("AppController", "getKeychain", std::move(args));
}

void startChannelSdk() {
  if (IS_PC || !IS_CHANNEL_SDK) return;
  engine::ChannelAgent* agent = engine::channelAgent();
  if (!agent) return;
  const config::Settings& s = config::settings();
  // The four values are the deployment's secrets: handed to the agent and never logged.
  agent->init(s.CHANNEL_SDK_APPKEY, s.CHANNEL_SDK_SECRET, s.CHANNEL_SDK_PRIVATE_KEY, s.CHANNEL_SDK_LOGIN_SERVER);
  agent->loadAllPlugins();
  if (engine::ChannelPushPlugin* push = agent->pushPlugin()) push->startPush();
  step("channel SDK started");
}

}  // namespace

void firstErrorHook(const std::string& message, const std::string& where) {
  logError(kErrorRule.c_str(), message, where);
  engine::printError("{}", kErrorRule);
}

void coreErrorHook(const std::string& message, const std::string& where) {
  logError(kCoreErrorHeader, message, where);
  gameAgent.clienBugTongji(message, "caught in: " + where);
  engine::printError("{}", kErrorRule);
}

void coreInit() {
  // 1. Configuration.
  printBanner("INIT CONFIG");
  if (config::IS_CHANNEL_SDK_CONFIGURED) step("channel SDK constants");  // engine/device/ChannelSdk.h

  // 2. Server settings (deployment values).
  const config::Settings& s = config::settings();
  engine::printLog(kTag, "SOCKET_SERVER {}:{}", s.SOCKET_SERVER_PATH, s.SOCKET_SERVER_PORT);
  engine::printLog(kTag, "HTTP_SERVER {}:{}", s.HTTP_SERVER_PATH, s.HTTP_SERVER_PORT);

  // 3. The cache directory, unless a host has set one.
  if (device_cachepath.empty()) device_cachepath = cachePathFor(engine::fileUtils().getWritablePath());
  engine::printLog(kTag, "device_cachepath = {}", device_cachepath);

  // 4. The core's services, each complete before the next.
  printBanner("LOAD ORVELANE_CORE FRAMEWORK");
  (void)engine::timers();
  step("scheduler");
  engine::ModuleLoader::instance().require("core.protocol.coreprotocol");
  step("coreprotocol");
  engine::ModuleLoader::instance().require("core.errorCode.error_code_cn");
  step("error_code");
  engine::ModuleLoader::instance().require("core.global.GlobalClient");
  step("GlobalClient");
  step("CoreMesgType");
  engine::ModuleLoader::instance().require("core.effect.ButtonEffect");
  step("ButtonEffect");
  step("table utilities");
  step("bit");
  step("GFuncs");  // core/util/GFuncs.h
  step("createAnimate");
  step("directory utilities");
  engine::ModuleLoader::instance().require("core.view.RichLabel");
  step("RichLabel");
  engine::ModuleLoader::instance().require("core.manager.gameAgent");
  step("gameAgent");
  step("message");
  engine::ModuleLoader::instance().require("core.manager.SGDownManager");
  step("sgdownManager");
  // Sound: the mixer is one device, so the old service goes before the new one opens.
  engine::setAudio(nullptr);
  engine::setAudio(std::make_shared<engine::MixerAudio>());
  engine::setAudioPathResolver(engine::resolveResource);
  step("musicManager");
  // The station listens on the bus from here on.
  engine::ModuleLoader::instance().require("core.station.init");
  step("core station");
  engine::ModuleLoader::instance().require("core.net.VQSocket");
  sockets.init();  // never connected in this game
  step("sockets");
  https.init();
  https.setBugReporter([](const std::string& text, const nlohmann::json& entry) { gameAgent.clienBugTongji(text, entry); });
  // Replies arrive on the main thread, once a frame, before the frame's events and timers.
  if (httpPollService()) engine::director().removeFrameService(httpPollService());
  httpPollService() = engine::director().addFrameService([] { engine::http().poll(); });
  step("https");
  httpCookie.reset();
  step("httpCookie");

  // Hub mode's registry calls on other services.
  GlobalClient.hooks.stopMusic = [] { musicManager.stopMusic(); };
  GlobalClient.hooks.smallGameLoginIn = [] { gameAgent.smallGameLoginIn(); };
  GlobalClient.hooks.smallGameLoginOut = [](int id) { gameAgent.smallGameLoginOut(id); };
  GlobalClient.hooks.cleanDownList = [] { sgdownManager.cleanDownList(); };

  // 5. The device identifier.
  coreUUID = engine::deviceId(engine::fileUtils().getWritablePath());
  if (isHubMode() && engine::platformName() == "ios") keychainIdentifier();
  engine::print(" # coreUUID                    = {}", coreUUID);

  // 6. Desktop or phone. This build reports "linux", a desktop like "windows" and "mac".
  const std::string& platform = engine::platformName();
  IS_PC = platform == "windows" || platform == "mac" || platform == "linux";
  IS_CHANNEL_SDK = config::IS_CHANNEL_SDK_CONFIGURED && !IS_PC;
  engine::printLog(kTag, "platform {} IS_PC={} IS_CHANNEL_SDK={}", platform, IS_PC, IS_CHANNEL_SDK);

  // 7. The server clock asks for the time at once.
  engine::ModuleLoader::instance().require("core.manager.TimerManager");
  timerManager.init();
  step("TimerManager");

  // 8. Channel SDK, then the services that ask it for plugins.
  startChannelSdk();
  engine::ModuleLoader::instance().require("core.manager.adsManager");
  step("adsManager");
  engine::ModuleLoader::instance().require("core.manager.ShareManager");
  step("shareManager");

  // 9. The save data.
  initUserData();
  step("userData");

  // 10. Hub mode: the hub app's own background and foreground become the same two messages.
  if (isHubMode()) {
    engine::director().setOnEnterBackground([] { message.sendMessage(MsgPayload(CoreMesgType::onEnterBackground)); });
    engine::director().setOnEnterForeground([] { message.sendMessage(MsgPayload(CoreMesgType::onEnterForeground)); });
  }
  // The scenes on the core's scene base bind the back key to the exit prompt.
  BaseScene::setExitPrompt({[](BaseScene& scene) { addExitFun(&scene); }, [](BaseScene& scene) { removeExitFun(&scene); }});
  step("exit prompt");
  if (isHubMode()) gameAgent.add_clien_point_tj("sys_init");

  // 11. From here on an uncaught error is the core's.
  engine::setErrorHook(coreErrorHook);
  step("error hook");
}

void resetCoreInit() {
  engine::setErrorHook(nullptr);
  if (httpPollService()) engine::director().removeFrameService(httpPollService());
  httpPollService() = 0;
  engine::http().cancelAll();
  coreStation().dispose();
  sockets.dispose();
  timerManager.dispose();
  adsManager.reset();
  shareManager.reset();
  sgdownManager.cleanDownList();
  gameAgent.reset();
  https.init();
  httpCookie.reset();
  GlobalClient.hooks = {};
  BaseScene::setExitPrompt({});
  removeExitFun(nullptr);
  engine::setAudio(nullptr);
  engine::setAudioPathResolver(nullptr);
  resetCoreGlobals();
  engine::ModuleLoader& loader = engine::ModuleLoader::instance();
  for (const char* m : {"core.init", "core.manager.adsManager", "core.manager.ShareManager", "core.manager.gameAgent",
                        "core.manager.SGDownManager", "core.manager.TimerManager", "core.station.init",
                        "core.net.VQSocket"})
    loader.drop(m);
}

ENGINE_MODULE("core.init", [] {
  coreInit();
  return std::any();
});

}  // namespace core
