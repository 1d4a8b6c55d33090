/*
 * Sends a share along one of three routes: the channel plugin, the iOS host's menu, or a floating
 * tip when neither exists. init() runs when the module loads, notes whether a plugin is there and
 * installs its result listener; share() checks the info and picks the route. Plugin and host
 * results both end in announce(), while the tip route sends no result code.
 */
#include "core/manager/ShareManager.h"

#include <any>
#include <string>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"

namespace core {

ShareManager shareManager;

namespace {

using nlohmann::json;

void announce(int code) {
  engine::printLog("shareManager", "share result:[{}]", code);
  MsgPayload p(CoreMesgType::shareCallBackResult);
  p.set("code", code);
  message.sendMessage(p);
}

engine::ChannelSharePlugin* sharePlugin() {
  if (!IS_CHANNEL_SDK) return nullptr;
  engine::ChannelAgent* agent = engine::channelAgent();
  return agent ? agent->sharePlugin() : nullptr;
}

// The host's answer is its result code, bare or as {code}.
int codeOf(const json& answer) {
  if (answer.is_number_integer()) return answer.get<int>();
  if (answer.is_object() && answer.contains("code") && answer["code"].is_number_integer()) return answer["code"].get<int>();
  // An answer of any other shape, such as a text or an object without an integer code, counts as a
  // failed share.
  return static_cast<int>(engine::ShareResult::Fail);
}

// A field of the share info as the bridge carries it.
engine::BridgeValue bridgeValue(const json& info, const char* key) {
  auto it = info.find(key);
  if (it == info.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>();
  // Must come before is_number(), which is true for integers as well: 7 travels as a long long and
  // 7.5 as a double. Null, lists and objects become an empty value.
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_number()) return it->get<double>();
  return {};
}

}  // namespace

ShareManager& ShareManager::init() {
  // Cleared first, so a repeated init() that finds no plugin does not keep the old answer.
  hasPlugin_ = false;
  if (engine::ChannelSharePlugin* plugin = sharePlugin()) {
    hasPlugin_ = true;
    plugin->setResultListener([](int code, const std::string&) { announce(code); });
  }
  return *this;
}

void ShareManager::share(json info) {
  if (!info.is_object()) info = json::object();
  // The share info may come from a server: a field of the wrong kind is a failed share, not a throw.
  for (const char* key : {"url", "title"}) {
    // Only these two are read with value() as texts below, which throws on another kind. A missing
    // one is allowed and reads as empty.
    if (auto it = info.find(key); it != info.end() && !it->is_string()) {
      engine::printError("share: \"{}\" is not a text; nothing shared", key);
      announce(static_cast<int>(engine::ShareResult::Fail));
      return;
    }
  }
  const std::string url = info.value("url", std::string());
  // The plugin is looked up anew for each share, and after reset() this route is skipped even if
  // one exists.
  if (engine::ChannelSharePlugin* plugin = hasPlugin_ ? sharePlugin() : nullptr) {
    info["titleUrl"] = url;
    info["siteUrl"] = url;
    info["site"] = info.value("title", std::string());
    info["comment"] = "";
    info["imageUrl"] = config::settings().SHARE_IMAGE_URL;
    plugin->share(info);
    return;
  }
  if (engine::platformName() == "ios") {
    engine::BridgeDict args;
    // The host receives the share's text under the name orderId.
    args["orderId"] = bridgeValue(info, "text");
    args["orderIdx"] = bridgeValue(info, "orderIdx");
    args["orderIdy"] = bridgeValue(info, "orderIdy");
    args["title"] = bridgeValue(info, "title");
    args["url"] = url;
    args["listener"] = engine::BridgeCallback([](const json& answer) { announce(codeOf(answer)); });
    engine::nativeBridge().callIos("AppController", "showShareMenuClickHandler", std::move(args));
    return;
  }
  MsgPayload tip(CoreMesgType::showFloatMsg);
  tip.set("info", std::string(kNoSharePlugin));
  message.sendMessage(tip);
}

ENGINE_MODULE("core.manager.ShareManager", [] { return std::any(&shareManager.init()); });

}  // namespace core
