#include "engine/json/Json.h"

#include "engine/base/Log.h"

namespace engine {

std::optional<nlohmann::json> Json::decode(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    printError("JSON decode failed: malformed text at byte {} of {}", e.byte, text.size());
  } catch (const std::exception& e) {
    printError("JSON decode failed: {}", e.what());
  }
  return std::nullopt;
}

std::string Json::encode(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
