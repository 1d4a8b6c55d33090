// The save file's round trip, shared by the save targets: the file on disk is read as the game's
// start-up reads it, then saved and read again, and the second reading must give the same tree.
#pragma once

#include <string_view>

namespace fuzz {

void saveRoundTrip(std::string_view fileBytes);

}  // namespace fuzz
