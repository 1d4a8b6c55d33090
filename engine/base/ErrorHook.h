// What becomes of an exception that game code lets escape into the engine. Every place where the
// engine calls out into game code (frame services, timers, frame callbacks, actions, touches, HTTP
// replies) runs the call through guarded(): an escaping exception goes to the installed hook with
// its text and the place it was caught, and the frame goes on, so one faulty callback never takes
// the game down. Without a hook the error is logged as an error line.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

// `where` names the kind of call that failed ("timer", "frame callback", ...).
using ErrorHook = std::function<void(const std::string& message, const std::string& where)>;

// Installs the hook; an empty function restores the plain error log. Returns the previous hook.
ErrorHook setErrorHook(ErrorHook hook);
// Hands an error to the hook. A hook that throws itself is logged and otherwise ignored.
void reportUncaught(const std::string& message, const char* where);

// Runs fn; true when it returned normally, false when it threw (the error went to the hook).
template <typename F>
bool guarded(const char* where, F&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reportUncaught(e.what(), where);
  } catch (...) {
    reportUncaught("unknown exception", where);
  }
  return false;
}

}  // namespace engine
