// The ads service `adsManager`: shows and hides the channel SDK's ads, but only once the maker's
// server-side switch list says ads are on for this game and channel. The list is fetched once at
// start-up, on Android builds with the channel SDK and an ads plugin, outside hub mode; it is read
// as data, and anything short of a clear "on" (no reply, another status, unreadable text) leaves
// ads off.
#pragma once

#include <string>

#include "engine/device/ChannelSdk.h"
#include "engine/net/HttpClient.h"

namespace core {

class AdsManager {
 public:
  static constexpr double kSwitchTimeoutSeconds = 5.0;

  // Takes the SDK's ads plugin (when there is one) and fetches the switch list.
  void init();

  void showBanner() { show(engine::AdType::Banner); }
  bool hideBanner() { return hide(engine::AdType::Banner); }
  void showFullScreen() { show(engine::AdType::FullScreen); }
  bool hideFullScreen() { return hide(engine::AdType::FullScreen); }
  void showMoreApp() { show(engine::AdType::MoreApp); }
  bool hideMoreApp() { return hide(engine::AdType::MoreApp); }
  void showOfferWall() { show(engine::AdType::OfferWall); }
  bool hideOfferWall() { return hide(engine::AdType::OfferWall); }

  bool adsOn() const { return adsOn_; }
  bool switchRequested() const { return request_ != 0; }
  // Back to the state before init (tests); a fetch in flight is dropped.
  void reset();

 private:
  void fetchSwitch();
  void onSwitchReply(const engine::HttpResponse& reply);
  void show(engine::AdType type);
  bool hide(engine::AdType type);
  engine::ChannelAdsPlugin* plugin() const;

  bool adsOn_ = false;
  bool hasPlugin_ = false;
  engine::HttpRequestId request_ = 0;
};

extern AdsManager adsManager;

}  // namespace core
