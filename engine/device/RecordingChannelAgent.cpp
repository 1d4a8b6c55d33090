/*
 * Plays the whole SDK with one object: the agent hands itself out as each plugin whose flag is
 * set, and gives nullptr otherwise. Requests pass through note(), which adds an entry to the
 * journal behind channelSdkCalls(), so a test can check their order. Settings, listeners and the
 * last share are kept in members; reportAds and reportShare then play the SDK's later replies and
 * add no entry of their own.
 */
#include "engine/device/RecordingChannelAgent.h"

#include "engine/base/Log.h"

namespace engine {

void RecordingChannelAgent::note(std::string what) {
  // Printed first, because the move below leaves the text unspecified.
  printLog("channel", "{}", what);
  channelSdkCalls().push_back(std::move(what));
}

void RecordingChannelAgent::init(const std::string& appKey, const std::string& appSecret,
                                 const std::string& privateKey, const std::string& loginServer) {
  // The settings are stored, but the journal and the log get only the word init.
  settings_ = {appKey, appSecret, privateKey, loginServer};
  ++initCount_;
  note("init");
}

void RecordingChannelAgent::loadAllPlugins() { note("loadAllPlugins"); }

std::string RecordingChannelAgent::channelId() {
  note("channelId");
  return channel;
}

ChannelUserPlugin* RecordingChannelAgent::userPlugin() {
  note(hasUser ? "user plugin: present" : "user plugin: absent");
  // The plugin is this same object, so the pointer is valid only as long as the agent lives.
  return hasUser ? this : nullptr;
}

ChannelAdsPlugin* RecordingChannelAgent::adsPlugin() {
  note(hasAds ? "ads plugin: present" : "ads plugin: absent");
  return hasAds ? this : nullptr;
}

ChannelSharePlugin* RecordingChannelAgent::sharePlugin() {
  note(hasShare ? "share plugin: present" : "share plugin: absent");
  return hasShare ? this : nullptr;
}

ChannelPushPlugin* RecordingChannelAgent::pushPlugin() {
  note(hasPush ? "push plugin: present" : "push plugin: absent");
  return hasPush ? this : nullptr;
}

bool RecordingChannelAgent::isFunctionSupported(const std::string& name) {
  note("user.supports " + name);
  return userFunctions.count(name) != 0;
}

void RecordingChannelAgent::callFunction(const std::string& name) { note("user.call " + name); }

void RecordingChannelAgent::setAdsListener(ChannelListener listener) {
  adsListener_ = std::move(listener);
  note("ads.listener");
}

bool RecordingChannelAgent::isAdTypeSupported(int adType) {
  note("ads.supports " + std::to_string(adType));
  return adTypes.count(adType) != 0;
}

void RecordingChannelAgent::showAds(int adType) { note("ads.show " + std::to_string(adType)); }

void RecordingChannelAgent::hideAds(int adType) { note("ads.hide " + std::to_string(adType)); }

void RecordingChannelAgent::setResultListener(ChannelListener listener) {
  shareListener_ = std::move(listener);
  note("share.listener");
}

void RecordingChannelAgent::share(const nlohmann::json& info) {
  lastShare_ = info;
  note("share");
}

void RecordingChannelAgent::startPush() { note("push.start"); }

bool RecordingChannelAgent::reportAds(int code, const std::string& message) {
  if (!adsListener_) return false;
  // Calls a copy, so a listener that installs another one, or clears itself, does not destroy the
  // function while it runs.
  ChannelListener keep = adsListener_;
  keep(code, message);
  return true;
}

bool RecordingChannelAgent::reportShare(ShareResult code, const std::string& message) {
  if (!shareListener_) return false;
  ChannelListener keep = shareListener_;
  // The listener gets the plain number: ShareResult::Cancel arrives as 2.
  keep(static_cast<int>(code), message);
  return true;
}

}  // namespace engine
