// The server's function ids and URL paths that the core library speaks. Each request names its
// function by id in the form field function_id and goes to one of the paths.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace core::coreprotocol {

// The server's time; no fields besides function_id; the reply carries epoch (seconds since 1970).
inline constexpr int get_http_server_time = 30088;
// An analytics point.
inline constexpr int client_add_point = 500000;
// A client error report (hub mode only).
inline constexpr int clentBugTongjiCode = 30005;
// Hub mode: upload and fetch of the game's record, a sub-game's online time.
inline constexpr int saveSmallGameData = 30000;
inline constexpr int getSmallGameData = 30001;
inline constexpr int smallGameOnLine = 30004;

inline const std::string smallGameUrl = "/orvelane/s/Orvelane";
inline const std::string clientBugUrl = "/orvelane/User";
inline const std::string client_add_point_url = "/orvelane/User";

// Every entry by name, as the module "core.protocol.coreprotocol" gives it.
nlohmann::json table();

}  // namespace core::coreprotocol
