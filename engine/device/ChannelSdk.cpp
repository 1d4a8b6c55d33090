/*
 * Keeps the process's agent in one static and the journal in another; each lookup through
 * channelAgent() adds an entry, so the journal grows even when nothing is then asked of the agent.
 */
#include "engine/device/ChannelSdk.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::shared_ptr<ChannelAgent>& current() {
  static std::shared_ptr<ChannelAgent> a;
  return a;
}

}  // namespace

ChannelAgent* channelAgent() {
  ChannelAgent* a = current().get();
  channelSdkCalls().push_back(a ? "agent: present" : "agent: absent");
  if (!a) printLog("channel", "no channel SDK on this platform");
  return a;
}

void setChannelAgent(std::shared_ptr<ChannelAgent> agent) { current() = std::move(agent); }

std::vector<std::string>& channelSdkCalls() {
  static std::vector<std::string> calls;
  return calls;
}

void resetChannelSdk() {
  current().reset();
  channelSdkCalls().clear();
}

}  // namespace engine
