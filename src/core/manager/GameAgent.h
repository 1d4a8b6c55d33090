// The analytics agent `gameAgent`: analytics points and sign-in/sign-out reports to the maker's
// server, the sub-game online time and the client error report (both hub mode only), and the native
// statistics agent of the Android host where a build carries one. Everything goes out through the
// HTTP request queue.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace core {

class GameAgent {
 public:
  // The native statistics agent's class on the Android host.
  static constexpr const char* kNativeAgentClass = "com/orvelane/OrvelaneAgent";

  void singIn(const std::string& userid, const std::string& channel);
  // Sends the point "singOut".
  void singOut();
  // Remembers when the current sub-game started.
  void smallGameLoginIn();
  // Reports the sub-game's online time since smallGameLoginIn (hub mode).
  void smallGameLoginOut(int gameId);
  // Queues an analytics point; an empty name sends nothing.
  void add_clien_point_tj(const std::string& pointName);
  // The client error report: only in hub mode and never on "windows". A traceback that is not
  // text goes as its JSON text.
  void clienBugTongji(const std::string& errorMessage, const nlohmann::json& trackbackmsg);

  long long smallGameStart() const { return startTime_; }
  // Back to the state when loaded (tests).
  void reset() { startTime_ = 0; }

 private:
  long long startTime_ = 0;
};

extern GameAgent gameAgent;

}  // namespace core
