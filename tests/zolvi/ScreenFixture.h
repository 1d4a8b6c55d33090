// Boots the whole game headless as a player meets it: a private writable directory, the core's
// start-up, the application's run (which loads the game layer and opens the first scene), a
// recording sound service and the log captured. The maker's server is a loopback port nothing
// listens on unless a test starts one. Everything is taken down again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/MyApp.h"
#include "core/base/BaseStartMovieScene.h"
#include "config/config.h"
#include "core/CoreInit.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/GlobalClient.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "core/net/VQHttp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Timers.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/DeviceId.h"
#include "engine/device/NativeAlert.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/OpenUrl.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "engine/net/HttpClient.h"
#include "support/CapturedLog.h"
#include "support/Harness.h"
#include "support/LoopbackHttp.h"
#include "support/TempDataDir.h"
#include "zolvi/ZolviInit.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/HubMode.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/station/StationMsg.h"

namespace zolvitest {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<support::Harness>(width(), height());
    log = std::make_unique<testsupport::CapturedLog>();
    config::settings().HTTP_SERVER_PATH = "127.0.0.1";
    config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort();
    config::settings().ADS_SWITCH_URL = "http://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()) + "/ads";
    config::settings().HTTP_TIMEOUT_SECONDS = 0.5;
    takeDown();
    engine::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    takeDown();
    config::resetSettings();
    log.reset();
    harness.reset();
  }
  virtual int width() const { return 1024; }
  virtual int height() const { return 768; }

  void takeDown() {
    myApp.reset();
    zolvi::resetZolviInit();
    core::resetCoreInit();
    core::message.removeAllMessage();
    core::resetUserData();
    core::resetMusicManager();
    core::ButtonEffect.reset();
    core::GlobalClient.reset();
    core::https.init();
    engine::http().cancelAll();
    engine::resetChannelSdk();
    engine::nativeBridge().reset();
    engine::setPlatformName("");
    engine::setAlertPresenter(nullptr);
    engine::setUrlOpener(nullptr);
    engine::forgetDeviceIds();
    engine::timers().clear();
    engine::setAudio(nullptr);
    zolvi::resetZVPlayer();
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
    zolvi::resetHubMode();
    engine::ModuleLoader::instance().dropAll();
  }

  // The core's start-up, then (with `beforeRun` in between, e.g. to change the save tree) the
  // application's run; one frame is drawn.
  void boot(const std::function<void()>& beforeRun = {}) {
    core::coreInit();
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
    if (beforeRun) beforeRun();
    myApp = std::make_unique<app::MyApp>();
    myApp->run();
    harness->step();
  }
  // Frames for that many seconds of game time.
  void wait(double seconds) { harness->step(static_cast<int>(seconds * 60.0 + 0.5)); }

  template <typename T>
  std::shared_ptr<T> sceneAs() const {
    return std::dynamic_pointer_cast<T>(harness->scene());
  }
  // The plays of one path, music or effect.
  int plays(const std::string& path) const {
    int n = 0;
    for (const auto& c : audio->calls())
      if ((c.op == engine::AudioCall::Op::PlayMusic || c.op == engine::AudioCall::Op::PlayEffect) && c.path == path)
        ++n;
    return n;
  }
  // Keeps a picture of the frame when ZOLVI_SHOT_DIR names a folder (for looking at the screens).
  void shot(const std::string& name) {
    const char* dir = std::getenv("ZOLVI_SHOT_DIR");
    if (dir && *dir) {
      EXPECT_TRUE(harness->screenshot(std::string(dir) + "/" + name + ".png"));
    }
  }

  testsupport::TempDataDir dataDir;
  std::unique_ptr<support::Harness> harness;
  std::unique_ptr<testsupport::CapturedLog> log;
  std::shared_ptr<engine::RecordingAudio> audio;
  std::vector<std::string> opened;
  std::unique_ptr<app::MyApp> myApp;
};

}  // namespace zolvitest
