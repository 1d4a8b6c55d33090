#include "zolvi/station/StationMsg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "core/net/VQHttp.h"
#include "core/protocol/coreprotocol.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "engine/net/HttpClient.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/global/HubMode.h"

namespace zolvi {
namespace {

using nlohmann::json;

// Drops the fraction, so 1000.9 becomes 1000 and the stored times are whole seconds.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(engine::clock().wallSeconds())); }

// Accepts the id as a number or as its decimal text, so 10001 and "10001" both match. The number
// is compared as a double: a reply with 10001.5 is not truncated into a match.
bool isFunction(const json& reply, int id) {
  if (!reply.is_object()) return false;
  auto it = reply.find("function_id");
  if (it == reply.end()) return false;
  if (it->is_number()) return it->get<double>() == id;
  if (it->is_string()) return it->get<std::string>() == std::to_string(id);
  return false;
}

// A period is open while its start has no matching end: three starts and two ends mean the third
// is still running.
bool hasOpenPeriod() {
  return ZVPlayer.LoginTime.size() > ZVPlayer.SignOutTime.size();
}

}  // namespace

StationMsgTable* stationMsg = nullptr;

// The object is built on the first call and keeps its address for the rest of the program, so
// pointers to it stay usable across a reset, which only assigns new field values.
StationMsgTable& gameStation() {
  static StationMsgTable station;
  return station;
}

void resetGameStation() {
  // Listeners are registered for this object's address, and the assignment below would not remove
  // them, so they have to be dropped first.
  gameStation().dispose();
  gameStation() = StationMsgTable();
  stationMsg = nullptr;
}

StationMsgTable& StationMsgTable::init() {
  if (!isHubMode()) {
    core::message.addMessage(this, core::CoreMesgType::onEnterBackground, &StationMsgTable::_onEnterBackground);
    core::message.addMessage(this, core::CoreMesgType::onEnterForeground, &StationMsgTable::_onEnterForeground);
    // A report that never got an answer is no longer in flight: its periods go with the next one.
    core::message.addMessage(this, core::CoreMesgType::httpFailed, &StationMsgTable::onReportGone);
    core::message.addMessage(this, core::CoreMesgType::httpDataError, &StationMsgTable::onReportGone);
    core::message.addMessage(this, core::CoreMesgType::justReLogin, &StationMsgTable::onRelogin);
  }
  core::message.addMessage(this, core::CoreMesgType::httpData, &StationMsgTable::onHttpData);
  return *this;
}

void StationMsgTable::dispose() { core::message.removeMessageByTarget(this); }

json StationMsgTable::reportFields() const {
  json periods = json::array();
  const auto& up = ZVPlayer.LoginTime;
  const auto& down = ZVPlayer.SignOutTime;
  // A period without an end is sent with 0: starts 100 and 200 with the single end 150 give the
  // pairs (100, 150) and (200, 0).
  for (std::size_t k = 0; k < up.size(); ++k)
    periods.push_back({{"up_time", up[k]}, {"down_time", k < down.size() ? down[k] : 0}});
  std::string platformKey = "orvelane";
  if (core::IS_CHANNEL_SDK && !core::IS_PC) {
    // The default key stays when the channel SDK is on but has no agent.
    if (engine::ChannelAgent* agent = engine::channelAgent()) platformKey = agent->channelId();
  }
  return json{{"function_id", kPlayTimeId},
              {"game_name", "荆屿"},
              {"game_id", 1},
              {"user_id", core::coreUUID},
              {"platform_key", platformKey},
              {"os_type", engine::platformName()},
              // Sent as its JSON text; an empty list is "[]".
              {"up_down_time", periods.dump()}};
}

void StationMsgTable::_onEnterBackground(core::MsgPayload&) {
  engine::print("进入后台");
  foreground_ = false;
  auto& up = ZVPlayer.LoginTime;
  auto& down = ZVPlayer.SignOutTime;
  const std::size_t n = up.size();
  if (down.size() > n) down.resize(n);
  // A clock set back while playing must not make the period end before it began.
  for (std::size_t k = down.size(); k < n; ++k) down.push_back(k + 1 == n ? std::max(nowSeconds(), up[k]) : 0);
  ZVPlayer.saveValues();

  if (inFlight_ && !core::https.isPending(ticket_)) {
    // Its request left the queue without a word this station understood: it is not on its way.
    engine::printLog("StationMsg", "the last play-time report is no longer on its way");
    reportEnded();
  }
  if (inFlight_) {
    engine::printLog("StationMsg", "a play-time report is still on its way; these periods go with the next one");
    return;
  }
  const auto& s = config::settings();
  if (!engine::HttpClient::isInternetReachable(s.HTTP_SERVER_PATH, s.HTTP_SERVER_PORT)) {
    engine::printLog("StationMsg", "no internet: the play periods wait for the next report");
    return;
  }
  const std::uint64_t ticket = core::https.pushData(reportFields(), kPlayTimePath);
  if (ticket == 0) return;  // one is queued already; these periods go with the next
  inFlight_ = true;
  ticket_ = ticket;
  carried_ = n;
}

void StationMsgTable::_onEnterForeground(core::MsgPayload&) {
  engine::print("进入前台");
  foreground_ = true;
  // Opens a period by adding a start without an end. If the previous one was never closed, the
  // next background event gives it 0.
  ZVPlayer.LoginTime.push_back(nowSeconds());
  ZVPlayer.saveValues();
}

bool StationMsgTable::endsTheReport(const core::MsgPayload& payload, const json* named) const {
  if (!inFlight_) return false;
  if (const auto* ticket = payload.get<std::uint64_t>(core::VQHttp::kTicketKey)) return *ticket == ticket_;
  return named && isFunction(*named, kPlayTimeId);
}

void StationMsgTable::reportEnded() {
  inFlight_ = false;
  ticket_ = 0;
  carried_ = 0;
}

void StationMsgTable::onReportGone(core::MsgPayload& payload) {
  if (endsTheReport(payload, payload.get<json>("data"))) reportEnded();
}

void StationMsgTable::onRelogin(core::MsgPayload&) {
  // The queue was emptied: whatever was on its way will never be answered.
  reportEnded();
}

void StationMsgTable::onHttpData(core::MsgPayload& payload) {
  const auto* reply = payload.get<json>("data");
  const bool isPlayTime = reply && isFunction(*reply, kPlayTimeId);
  if (endsTheReport(payload, reply)) {
    const std::size_t carried = carried_;
    reportEnded();
    auto result = isPlayTime ? reply->find("result") : reply->end();
    const bool taken = isPlayTime && result != reply->end() && result->is_number() && result->get<double>() == 0;
    if (!taken) {
      // Refused, or no play-time answer at all: the periods stay and go out again.
      if (!isPlayTime) engine::printError("StationMsg: the answer to the play-time report is not one; the periods stay");
      return;
    }
    auto& up = ZVPlayer.LoginTime;
    auto& down = ZVPlayer.SignOutTime;
    // Only what the server took is cleared: periods closed after the report left stay for the next.
    const std::size_t gone = std::min({carried, up.size(), down.size()});
    up.erase(up.begin(), up.begin() + static_cast<std::ptrdiff_t>(gone));
    down.erase(down.begin(), down.begin() + static_cast<std::ptrdiff_t>(gone));
    if (foreground_ && !hasOpenPeriod()) up.push_back(nowSeconds());
    ZVPlayer.saveValues();
    return;
  }
  if (!reply || !reply->is_object()) return;
  // A play-time answer that is not to this station's report is an answer to nothing it sent.
  if (isPlayTime) return;

  if (isFunction(*reply, core::coreprotocol::getSmallGameData)) {
    auto data = reply->find("data");
    if (data == reply->end()) return;
    json decoded;
    if (data->is_string()) {
      const std::string text = data->get<std::string>();
      if (text.empty() || text == "{}") {
        engine::print("获取小游戏数据为空");
        return;
      }
      decoded = json::parse(text, nullptr, false);
    } else {
      decoded = *data;
      if (decoded.is_object() && decoded.empty()) {
        engine::print("获取小游戏数据为空");
        return;
      }
    }
    if (!decoded.is_object()) {
      engine::printError("StationMsg: the server's record is not a table; the record stays");
      return;
    }
    core::userData["zolviData"] = decoded;
    ZVPlayer.loadValues();
  }
}

// Gives the address of the one static station; its listeners are registered only by init().
ENGINE_MODULE(kStationMsgModule, []() -> std::any { return &gameStation(); });

}  // namespace zolvi
