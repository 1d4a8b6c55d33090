// The server clock: asks the maker's server for its time at start-up and every few seconds until
// it answers, then gives the server's time in seconds by adding the local time elapsed since the
// answer. It also keeps time windows (a start and/or an end in server time) and announces on the
// bus when each one opens and closes.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/manager/MessageManager.h"
#include "engine/base/Timers.h"

namespace core {

class TimerManager {
 public:
  struct TimeWindow {
    std::string msg;  // the bus name of its announcements {state}
    std::optional<double> startT;
    std::optional<double> overT;
    int state = 0;  // 0 before it opens, 1 open, 2 over
  };
  static constexpr double kRetrySeconds = 5.0;

  // Starts the clock: listens for the server's answer and, with asking on, asks at once and then
  // every kRetrySeconds until answered.
  TimerManager& init();
  // Stops the timers and the listener (a clean state for tests); the known time is forgotten.
  void dispose();

  void toRefectServerTime();
  // The server's time now in seconds, or the local clock's while the server has not answered.
  double getServerTime();
  bool hasServerTime() const { return serverTime_.has_value(); }
  bool isRetrying() const { return retryTimer_ != 0; }
  void setAskServer(bool on) { askServer_ = on; }

  void addConfig(const TimeWindow& cfg);
  int getConfigState(const std::string& msg) const;
  void removeConfig(const std::string& msg);

 private:
  void onServerTime(MsgPayload& payload);
  void stopRetry();
  void checkWindows();

  std::optional<double> serverTime_;
  double receivedAtMs_ = 0.0;  // the process clock at the answer: elapsed time never jumps
  engine::TimerId retryTimer_ = 0;
  double interval_ = kRetrySeconds;
  bool askServer_ = true;
  std::map<std::string, TimeWindow> windows_;
  engine::TimerId checkTimer_ = 0;
};

// The clock.
extern TimerManager timerManager;

}  // namespace core
