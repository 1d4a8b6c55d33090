// The platform name the game sees. This desktop build reports "linux"; tests (and nothing else)
// may pretend to be "android", "ios", "windows" or "mac" to walk those code paths. Beside it, whether
// the run is headless: no one is in front of a screen, so native dialogs and the browser are only
// logged.
#pragma once

#include <string>

namespace engine {

const std::string& platformName();
// Overrides the reported name; an empty text restores the real one.
void setPlatformName(const std::string& name);

// True when the environment says ZOLVI_HEADLESS=1 (tests, batch runs).
bool headlessRun();

}  // namespace engine
