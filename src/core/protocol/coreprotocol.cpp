/*
 * Collects the core's function ids and URL paths in one JSON object and offers it as a module
 * value.
 */
#include "core/protocol/coreprotocol.h"

#include "engine/module/ModuleLoader.h"

namespace core::coreprotocol {

nlohmann::json table() {
  // Each element is a pair that starts with a string, which makes nlohmann build an object, not an
  // array.
  return {
      {"get_http_server_time", get_http_server_time},
      {"client_add_point", client_add_point},
      {"clentBugTongjiCode", clentBugTongjiCode},
      {"saveSmallGameData", saveSmallGameData},
      {"getSmallGameData", getSmallGameData},
      {"smallGameOnLine", smallGameOnLine},
      {"smallGameUrl", smallGameUrl},
      {"clientBugUrl", clientBugUrl},
      {"client_add_point_url", client_add_point_url},
  };
}

ENGINE_MODULE("core.protocol.coreprotocol", [] { return std::any(table()); });

}  // namespace core::coreprotocol
