// A channel SDK agent for tests, with every plugin in one object: each call is written to
// channelSdkCalls() in a readable form ("ads.show 0", "user.call exit"), the plugins a test wants
// are switched on, and the test plays the plugins' reports through the listeners they were given.
// The four start-up settings are kept for checking but never written to the call list or the log.
#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/device/ChannelSdk.h"

namespace engine {

class RecordingChannelAgent : public ChannelAgent,
                              public ChannelUserPlugin,
                              public ChannelAdsPlugin,
                              public ChannelSharePlugin,
                              public ChannelPushPlugin {
 public:
  // What the agent offers; everything is off until a test switches it on.
  std::string channel = "000000";
  bool hasUser = false, hasAds = false, hasShare = false, hasPush = false;
  std::set<std::string> userFunctions;  // e.g. "exit"
  std::set<int> adTypes;                // AdType values

  // ChannelAgent
  void init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey,
            const std::string& loginServer) override;
  void loadAllPlugins() override;
  std::string channelId() override;
  ChannelUserPlugin* userPlugin() override;
  ChannelAdsPlugin* adsPlugin() override;
  ChannelSharePlugin* sharePlugin() override;
  ChannelPushPlugin* pushPlugin() override;

  // ChannelUserPlugin
  bool isFunctionSupported(const std::string& name) override;
  void callFunction(const std::string& name) override;
  // ChannelAdsPlugin
  void setAdsListener(ChannelListener listener) override;
  bool isAdTypeSupported(int adType) override;
  void showAds(int adType) override;
  void hideAds(int adType) override;
  // ChannelSharePlugin
  void setResultListener(ChannelListener listener) override;
  void share(const nlohmann::json& info) override;
  // ChannelPushPlugin
  void startPush() override;

  // The plugins' reports, as the SDK would send them; false when no listener was given.
  bool reportAds(int code, const std::string& message);
  bool reportShare(ShareResult code, const std::string& message = {});

  bool initialised() const { return initCount_ > 0; }
  int initCount() const { return initCount_; }
  // appKey, appSecret, privateKey, loginServer as given to the last init.
  const std::array<std::string, 4>& initSettings() const { return settings_; }
  // The info of the last share.
  const nlohmann::json& lastShare() const { return lastShare_; }

 private:
  void note(std::string what);
  int initCount_ = 0;
  std::array<std::string, 4> settings_;
  ChannelListener adsListener_;
  ChannelListener shareListener_;
  nlohmann::json lastShare_;
};

}  // namespace engine
