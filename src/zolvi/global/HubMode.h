// Whether the game runs as a sub-game inside the maker's hub app. The build's flag decides it; tests
// turn it on to walk the hub's paths (the record upload and fetch, the start film's shortcut) on
// this desktop.
#pragma once

namespace zolvi {

bool isHubMode();
// Tests only; resetHubMode() goes back to the build's flag.
void setHubMode(bool on);
void resetHubMode();

}  // namespace zolvi
