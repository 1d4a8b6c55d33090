// JSON text to and from trees. Decoding never throws: malformed text gives nothing and one error
// line saying where it went wrong (never the text itself, which may be a player's data).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Json {
 public:
  static std::optional<nlohmann::json> decode(std::string_view text);
  // Compact text. Strings that are not valid UTF-8 have their bad bytes replaced rather than
  // making the whole encoding fail.
  static std::string encode(const nlohmann::json& value);
};

}  // namespace engine
