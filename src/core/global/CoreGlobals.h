// The start-up's globals: whether this is a desktop, whether the channel SDK is in use, the device
// identifier and the cache directory. The start-up sets them once, in its fixed order; they are
// read everywhere after it. Tests reset them to walk the start-up again.
#pragma once

#include <string>

namespace core {

// True on a desktop ("windows", "mac", and this build's "linux"): no start films, no channel SDK.
extern bool IS_PC;
// The channel SDK is in use: the configured value, switched off on a desktop.
extern bool IS_CHANNEL_SDK;
// The device identifier, kept in the writable directory.
extern std::string coreUUID;
// The writable cache directory, ending in '/'; callers append names directly. A host may set it
// before the start-up, which then keeps it.
extern std::string device_cachepath;

// Hub mode: the game runs as a sub-game inside the maker's hub app. One switch for the core and
// the game alike; it starts at the build's flag and can be changed while running (a test walks
// the hub's paths with it on this desktop). resetHubMode() goes back to the build's flag.
bool isHubMode();
void setHubMode(bool on);
void resetHubMode();

// Back to the values before the start-up (tests). The hub switch is left as it is: a test sets it
// before the start-up it walks.
void resetCoreGlobals();

}  // namespace core
