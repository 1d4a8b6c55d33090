// The root of the save data, `userData`: the whole tree is the JSON text of the save file.
// `userData["sysData"]` holds the core settings, `userData["zolviData"]` the game's record.
#pragma once

#include <nlohmann/json.hpp>

namespace core {

extern nlohmann::json userData;

}  // namespace core
