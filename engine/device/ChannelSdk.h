// The channel (distribution) SDK a phone build ships with: an agent started with four settings that
// reports the channel id and offers a user, an ads, a share and a push plugin. A desktop has no such
// SDK: the agent is absent, which every caller must check, and each lookup is written down. A test
// installs an agent (see RecordingChannelAgent) to walk the phone paths.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Ad types, as the ads plugin numbers them.
enum class AdType : int { Banner = 0, FullScreen = 1, MoreApp = 2, OfferWall = 3 };
// Share results, as the share plugin reports them.
enum class ShareResult : int { Success = 0, Fail = 1, Cancel = 2, NetworkError = 3 };

// A plugin reports with a code and a text.
using ChannelListener = std::function<void(int code, const std::string& message)>;

class ChannelUserPlugin {
 public:
  virtual ~ChannelUserPlugin() = default;
  virtual bool isFunctionSupported(const std::string& name) = 0;
  virtual void callFunction(const std::string& name) = 0;
};

class ChannelAdsPlugin {
 public:
  virtual ~ChannelAdsPlugin() = default;
  virtual void setAdsListener(ChannelListener listener) = 0;
  virtual bool isAdTypeSupported(int adType) = 0;
  virtual void showAds(int adType) = 0;
  virtual void hideAds(int adType) = 0;
};

class ChannelSharePlugin {
 public:
  virtual ~ChannelSharePlugin() = default;
  // Results come back as ShareResult codes.
  virtual void setResultListener(ChannelListener listener) = 0;
  virtual void share(const nlohmann::json& info) = 0;
};

class ChannelPushPlugin {
 public:
  virtual ~ChannelPushPlugin() = default;
  virtual void startPush() = 0;
};

class ChannelAgent {
 public:
  virtual ~ChannelAgent() = default;
  // The four settings are secrets of the deployment: an agent never logs them.
  virtual void init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey,
                    const std::string& loginServer) = 0;
  virtual void loadAllPlugins() = 0;
  virtual std::string channelId() = 0;
  // Each is nullptr when the agent offers no such plugin.
  virtual ChannelUserPlugin* userPlugin() = 0;
  virtual ChannelAdsPlugin* adsPlugin() = 0;
  virtual ChannelSharePlugin* sharePlugin() = 0;
  virtual ChannelPushPlugin* pushPlugin() = 0;
};

// The platform's agent, or nullptr when it has none (always so on a desktop unless a test installed
// one).
ChannelAgent* channelAgent();
// Installs an agent (tests); nullptr makes it absent again.
void setChannelAgent(std::shared_ptr<ChannelAgent> agent);

// What was asked of the SDK, oldest first: "agent: absent" / "agent: present" for each lookup, and
// whatever an installed recording agent writes.
std::vector<std::string>& channelSdkCalls();
// No agent and no calls (a clean process state for tests).
void resetChannelSdk();

}  // namespace engine
