// The game station: the game's own listener for application and server events. Outside hub mode it
// keeps the play periods (stretches of foreground time) in the player record and, on going to the
// background, reports them to the maker's server; a confirmed report clears the periods it
// carried. In hub mode it only takes the player record the server sends back to the record fetch.
//
// One report is in flight at a time: the queue would drop a second one of the same function id,
// so while a report waits the periods closed meanwhile stay in the record for the next one. The
// report is known by the queue's ticket, and it stops being in flight as soon as its request ends,
// however it ends: confirmed, refused, failed, timed out, or answered with something that is no
// play-time answer at all.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/manager/MessageManager.h"
#include "nlohmann/json.hpp"

namespace zolvi {

class StationMsgTable {
 public:
  static constexpr int kPlayTimeId = 10001;
  static constexpr const char* kPlayTimePath = "/orvelane/Danji_game";

  // Registers the listeners (background and foreground outside hub mode, server replies always).
  StationMsgTable& init();
  // Drops every listener of the station.
  void dispose();

  void _onEnterBackground(core::MsgPayload&);
  void _onEnterForeground(core::MsgPayload&);
  void onHttpData(core::MsgPayload& payload);

  // The fields of the play-time report for the periods now in the record (closing none).
  nlohmann::json reportFields() const;
  bool reportInFlight() const { return inFlight_; }
  // How many periods, from the first, the report in flight carries.
  std::size_t carried() const { return carried_; }
  bool inForeground() const { return foreground_; }

 private:
  void onReportGone(core::MsgPayload& payload);
  void onRelogin(core::MsgPayload&);
  // Whether the message ends this station's report: by its ticket, or (a message without one) by
  // the function id it names.
  bool endsTheReport(const core::MsgPayload& payload, const nlohmann::json* named) const;
  void reportEnded();

  bool inFlight_ = false;
  std::uint64_t ticket_ = 0;
  std::size_t carried_ = 0;
  bool foreground_ = true;
};

// The station made by the game's start-up, or nullptr.
extern StationMsgTable* stationMsg;
// The one station object (what the module gives).
StationMsgTable& gameStation();
// A clean state for tests: listeners dropped, nothing in flight, back in the foreground.
void resetGameStation();

inline constexpr const char* kStationMsgModule = "zolvi.station.StationMsg";

}  // namespace zolvi
