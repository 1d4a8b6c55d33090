// A clean process for walking the core's start-up: a private writable directory, a headless
// director (through the harness), the platform name and channel agent a test injects, the maker's
// server on a loopback port nothing listens on, and the log recorded. Everything the start-up
// installs is taken down again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/CoreInit.h"
#include "core/global/SaveData.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/base/Timers.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/DeviceId.h"
#include "engine/device/NativeAlert.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Platform.h"
#include "engine/device/RecordingChannelAgent.h"
#include "engine/module/ModuleLoader.h"
#include "support/CapturedLog.h"
#include "support/Harness.h"
#include "support/LoopbackHttp.h"
#include "support/TempDataDir.h"

namespace coretest {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<support::Harness>();
    log = std::make_unique<testsupport::CapturedLog>();
    config::settings().HTTP_SERVER_PATH = "127.0.0.1";
    config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort();
    config::settings().ADS_SWITCH_URL = "http://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()) + "/ads";
    config::settings().HTTP_TIMEOUT_SECONDS = 0.5;
    takeDown();
  }
  void TearDown() override {
    takeDown();
    config::resetSettings();
    log.reset();
    harness.reset();
  }
  void takeDown() {
    core::resetHubMode();
    core::resetCoreInit();
    core::message.removeAllMessage();
    core::resetUserData();
    core::resetMusicManager();
    engine::resetChannelSdk();
    engine::nativeBridge().reset();
    engine::setPlatformName("");
    engine::setAlertPresenter(nullptr);
    engine::forgetDeviceIds();
    engine::timers().clear();
  }
  std::shared_ptr<engine::RecordingChannelAgent> installAgent() {
    auto agent = std::make_shared<engine::RecordingChannelAgent>();
    engine::setChannelAgent(agent);
    return agent;
  }
  // The lines logged so far, in order.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : log->lines) out.push_back(l.text);
    return out;
  }

  testsupport::TempDataDir dataDir;
  std::unique_ptr<support::Harness> harness;
  std::unique_ptr<testsupport::CapturedLog> log;
};

}  // namespace coretest
