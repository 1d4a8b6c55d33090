// The core library's start-up (module "core.init"): sets the server settings and the start-up's
// globals, creates every core service in its fixed order, starts the channel SDK on a phone, loads
// the save data and finally puts the core's own uncaught-error hook in place. It runs once per
// process, before the game layer. Beside it, the two uncaught-error hooks.
#pragma once

#include <string>

namespace core {

// Runs the whole start-up (tests call it again after resetCoreInit).
void coreInit();
// Undoes what the start-up installed: services, frame service, globals, hooks, audio (tests).
void resetCoreInit();

// The hook in force until the core has started: logs the error between rules of 40 "-".
void firstErrorHook(const std::string& message, const std::string& where);
// The core's hook: the same under the core's header line, handed to the client error report.
void coreErrorHook(const std::string& message, const std::string& where);
// The core's header line of an uncaught error.
inline constexpr const char* kCoreErrorHeader = "----------------core--------------------";

}  // namespace core
