// JSON text to and from trees, and the same for CBOR bytes. Everything the game reads and did not
// write goes through here, so decoding never throws and never recurses without bound: malformed
// input, or nesting deeper than kMaxDepth, gives nothing and one error line saying where it went
// wrong (never the text itself, which may be a player's data). Trees built in memory from such data
// can be checked with withinDepth before anything walks them recursively (copy, compare, dump).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Json {
 public:
  // Lists and tables inside one another; every real file the game reads stays far below this.
  static constexpr int kMaxDepth = 64;

  // `reportMalformed` false is for text that is often not meant as JSON at all (rich-text markup):
  // only a refusal for depth is logged then.
  static std::optional<nlohmann::json> decode(std::string_view text, bool reportMalformed = true);
  // A CBOR document; byte strings stay byte strings.
  static std::optional<nlohmann::json> decodeCbor(std::string_view bytes);
  // Compact text. Strings that are not valid UTF-8 have their bad bytes replaced rather than
  // making the whole encoding fail. A tree nested deeper than kMaxDepth is refused: logged, and
  // "null" is given instead.
  static std::string encode(const nlohmann::json& value);

  // How deeply lists and tables nest in the tree (a plain value is 0, [] is 1), counted without
  // recursion; the walk stops as soon as `limit` is passed.
  static int depth(const nlohmann::json& value, int limit = kMaxDepth);
  static bool withinDepth(const nlohmann::json& value, int limit = kMaxDepth) { return depth(value, limit) <= limit; }
};

}  // namespace engine
