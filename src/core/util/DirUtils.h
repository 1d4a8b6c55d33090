// Folder helpers: make a whole path, empty a folder tree of its files, and add up its size. Kept for
// any screen that wants them; nothing in the running game calls them.
#pragma once

#include <cstdint>
#include <string>

namespace core::os {

// Creates every missing folder along a "/"-separated path, from the outside in.
bool mkdir(const std::string& path);
// Deletes every file in the folder and in all folders below it; the folders themselves stay.
void rmdir(const std::string& path);
// The total size in bytes of all files below the folder; 0 when it does not exist.
std::uintmax_t getDirSize(const std::string& path);

}  // namespace core::os
