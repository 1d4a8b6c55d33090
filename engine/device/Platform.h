// The platform name the game sees. This desktop build reports "linux"; tests (and nothing else)
// may pretend to be "android", "ios", "windows" or "mac" to walk those code paths.
#pragma once

#include <string>

namespace engine {

const std::string& platformName();
// Overrides the reported name; an empty text restores the real one.
void setPlatformName(const std::string& name);

}  // namespace engine
