// The share service `shareManager`: hands a share to the channel SDK's share plugin, or on iOS to
// the host app's share menu; every result comes back as `shareCallBackResult` {code} on the bus.
// With neither, the player is told by a floating tip.
#pragma once

#include <nlohmann/json.hpp>

namespace core {

class ShareManager {
 public:
  // The floating tip when no share route exists.
  static constexpr const char* kNoSharePlugin = "缺少分享插件.";

  // Takes the SDK's share plugin and listens to its results.
  ShareManager& init();
  // info: {title, text, url, orderIdx, orderIdy}.
  void share(nlohmann::json info);

  bool hasPlugin() const { return hasPlugin_; }
  void reset() { hasPlugin_ = false; }

 private:
  bool hasPlugin_ = false;
};

extern ShareManager shareManager;

}  // namespace core
