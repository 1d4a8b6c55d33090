// The core station: the core's own listener for what every game on the core handles alike. It
// turns server replies into the server-time message or, for an error, into httpOperatingFailed and
// a floating tip with the error's text; it shows the floating tip, the parental gate and the
// waiting overlay when asked over the bus; and it ends the waiting overlay when a sub-game check
// is over. It keeps no state; it is the target of its own listeners.
//
// Payloads it reads: httpData {"data": nlohmann::json reply}; showFloatMsg {"info": std::string};
// showChildLockView {"okFun", "cancelFun": std::function<void()>}.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "core/manager/MessageManager.h"

namespace core {

class StationMsg {
 public:
  // The server time's function id.
  static constexpr long long kServerTimeId = 30088;

  // Registers the listeners (httpData, showChildLockView, showFloatMsg, showWaiting, checkFileOk,
  // checkFileError, in this order) and returns the station.
  StationMsg& init();
  // Drops every listener of the station.
  void dispose();

  // The tip text for a failed reply (an error's own text, or the code and function id).
  static std::string failureText(const nlohmann::json& reply);

  void _onHttpData(MsgPayload& payload);
  void _onshowChildLockView(MsgPayload& payload);
  void _onShowFloatMsg(MsgPayload& payload);
  void _showWaiting(MsgPayload& payload);
  void _checkFileOk(MsgPayload& payload);
  void _checkFileError(MsgPayload& payload);
};

// The one core station.
StationMsg& coreStation();

}  // namespace core
