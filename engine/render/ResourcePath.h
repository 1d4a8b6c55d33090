// Where sprites, fonts and other resources are looked up: an ordered list of folders, each tried
// against the working directory and then against the executable's directory, so the game finds
// its res/ whether it is started from the build folder or from elsewhere.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The ordered search paths (default {"res/"}). Callers may edit the list directly.
std::vector<std::string>& searchPaths();
void setSearchPaths(std::vector<std::string> paths);
// Appends a path unless it is already listed (so a popup adding "coreres" twice stays harmless).
void addSearchPath(const std::string& path, bool front = false);
void removeSearchPath(const std::string& path);
// Restores the default list.
void resetSearchPaths();

// The full path of an existing file: an absolute path as is, else the first match of
// <search path>/<relative> (working directory first, then the executable's directory), else the
// relative path itself when it exists from the working directory. Empty when nothing matches.
std::string resolveResource(const std::string& relative);

}  // namespace engine
