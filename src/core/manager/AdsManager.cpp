/*
 * Gates the channel SDK's ads behind a switch fetched from the server. The module entry runs init,
 * which looks for the plugin and sends the request; the reply is handled later in onSwitchReply,
 * the one place that sets adsOn_ to true. Until then show does nothing, while hide needs only a
 * plugin that supports the ad type.
 */
#include "core/manager/AdsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/GlobalClient.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"

namespace core {

AdsManager adsManager;

namespace {
using nlohmann::json;
constexpr const char* kTag = "adsManager";
}  // namespace

engine::ChannelAdsPlugin* AdsManager::plugin() const {
  // Asked afresh each time, so a plugin never outlives the agent that owns it.
  if (!hasPlugin_ || !IS_CHANNEL_SDK) return nullptr;
  engine::ChannelAgent* agent = engine::channelAgent();
  return agent ? agent->adsPlugin() : nullptr;
}

void AdsManager::init() {
  if (IS_CHANNEL_SDK) {
    if (engine::ChannelAgent* agent = engine::channelAgent()) {
      if (engine::ChannelAdsPlugin* ads = agent->adsPlugin()) {
        // Set before fetchSwitch runs, whose plugin() check gets null while this is false.
        hasPlugin_ = true;
        ads->setAdsListener([](int code, const std::string& msg) {
          engine::printLog(kTag, "ads plugin reports code:[{}] msg:[{}]", code, msg);
        });
      }
    }
  }
  fetchSwitch();
}

void AdsManager::fetchSwitch() {
  engine::printLog(kTag, "开始检查当前游戏是否是开启了广告开关");
  // An early return below leaves request_ and adsOn_ untouched, so no fetch is pending and ads
  // stay as they were.
  const std::string& platform = engine::platformName();
  if (platform == "ios") return engine::printLog(kTag, "ads switch: not checked on ios");
  if (platform != "android") return engine::printLog(kTag, "ads switch: not checked on {}", platform);
  if (!IS_CHANNEL_SDK) return engine::printLog(kTag, "ads switch: no channel SDK");
  if (!plugin()) return engine::printLog(kTag, "ads switch: the channel SDK has no ads plugin");
  if (isHubMode()) return engine::printLog(kTag, "ads switch: not checked in hub mode");

  engine::HttpRequest req;
  req.method = engine::HttpRequest::Method::Get;
  req.url = config::settings().ADS_SWITCH_URL;
  req.timeoutSeconds = kSwitchTimeoutSeconds;
  request_ = engine::http().send(req, [this](const engine::HttpResponse& reply) {
    // Cleared first because the id is spent: a later reset must not cancel a finished request.
    request_ = 0;
    onSwitchReply(reply);
  });
  if (request_ == 0) engine::printLog(kTag, "ads switch: the request could not be made; ads stay off");
}

void AdsManager::onSwitchReply(const engine::HttpResponse& reply) {
  if (!reply.completed || reply.status != 200) {
    engine::printLog(kTag, "ads switch: no list (status {}, error {}); ads stay off", reply.status, reply.errorCode);
    return;
  }
  engine::printLog(kTag, "ads switch list: {}", reply.body);
  // Plain data: a JSON object from game id (as text) to the channel ids where ads are on.
  const json list = engine::Json::decode(reply.body).value_or(json());
  bool on = false;
  if (list.is_object() && IS_CHANNEL_SDK) {
    // The game's id is read now: the game layer sets it after the request went out.
    auto it = list.find(std::to_string(GAME_SERVER_ID));
    engine::ChannelAgent* agent = engine::channelAgent();
    if (it != list.end() && it->is_array() && !it->empty() && agent) {
      const std::string channel = agent->channelId();
      // Ids match as exact text. With game id 1 and channel 7, the list {"1": ["7"]} turns ads on,
      // but {"1": [7]} does not, because a number is skipped.
      on = std::any_of(it->begin(), it->end(), [&](const json& c) { return c.is_string() && c.get<std::string>() == channel; });
    }
  }
  if (on) {
    adsOn_ = true;
    engine::printLog(kTag, "检查当前平台已经手动开启了：广告");
  } else {
    engine::printLog(kTag, "广告检测程序完毕：未开启广告.");
  }
}

void AdsManager::show(engine::AdType type) {
  if (isHubMode() || !adsOn_) return;
  engine::ChannelAdsPlugin* ads = plugin();
  if (ads && ads->isAdTypeSupported(static_cast<int>(type))) ads->showAds(static_cast<int>(type));
}

// Not gated by adsOn_ or hub mode, unlike show. True means the call was passed to the plugin, not
// that an ad was on screen.
bool AdsManager::hide(engine::AdType type) {
  engine::ChannelAdsPlugin* ads = plugin();
  if (!ads || !ads->isAdTypeSupported(static_cast<int>(type))) return false;
  ads->hideAds(static_cast<int>(type));
  return true;
}

void AdsManager::reset() {
  // The cancel needs the id, so it comes before request_ is cleared.
  if (request_) engine::http().cancel(request_);
  request_ = 0;
  adsOn_ = false;
  hasPlugin_ = false;
}

ENGINE_MODULE("core.manager.adsManager", [] {
  adsManager.init();
  return std::any(&adsManager);
});

}  // namespace core
