/*
 * Decodes JSON and CBOR, encodes trees as JSON and measures how deeply they nest. Both decoders go
 * through parseBounded, which lets the parser drive a BoundedBuilder and then turns the builder's
 * state into a tree or a refusal. The encoder has no such builder, so it measures the finished
 * tree with depth before the recursive dump.
 */
#include "engine/json/Json.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds the tree as the parser reports it, refusing to open a list or table beyond the limit.
// The parser stops at the first false, so the recursion of the CBOR reader never goes deeper.
// Declared sizes are ignored: they come from the input and may be anything.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(json& root) : root_(root) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(json::number_integer_t v) { return put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
  bool string(json::string_t& v) { return put(std::move(v)); }
  bool binary(json::binary_t& v) { return put(json(std::move(v))); }

  bool start_object(std::size_t) { return open(json::object()); }
  bool key(json::string_t& k) {
    // Held until the next value arrives. A nested table may overwrite it, since that table's own
    // slot was already made when it was opened.
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    errorAt_ = position;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::size_t errorAt() const { return errorAt_; }

 private:
  // Puts a value into the innermost open container, or makes it the root. The pointers in stack_
  // stay valid because a list grows only after its last child has been closed and popped.
  json* place(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.get_ref<json::array_t&>().push_back(std::move(v));
      return &parent.get_ref<json::array_t&>().back();
    }
    json& slot = parent.get_ref<json::object_t&>()[key_];
    // A repeated key overwrites the earlier value: {"a":1,"a":2} ends with 2.
    slot = std::move(v);
    return &slot;
  }
  bool put(json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(json&& container) {
    // Tested before the push: the 64th level finds 63 open containers and passes, the 65th finds
    // 64 and is refused.
    if (static_cast<int>(stack_.size()) >= Json::kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    stack_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    if (!stack_.empty()) stack_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> stack_;
  json::string_t key_;
  bool tooDeep_ = false;
  std::size_t errorAt_ = 0;
};

template <typename Iterator>
std::optional<json> parseBounded(Iterator first, Iterator last, json::input_format_t format, std::size_t size,
                                 const char* what, bool reportMalformed = true) {
  json root;
  BoundedBuilder builder(root);
  bool ok = false;
  try {
    // The final true is strict mode: input left over after the first value, as in "1 2", is an
    // error.
    ok = json::sax_parse(first, last, &builder, format, true);
  } catch (const std::exception& e) {
    if (reportMalformed) printError("{} decode failed: {}", what, e.what());
    return std::nullopt;
  }
  // Must come before the test of ok, because a depth refusal also makes the parser return false
  // and would otherwise be reported as malformed input.
  if (builder.tooDeep()) {
    printError("{} decode failed: nested deeper than {} levels", what, Json::kMaxDepth);
    return std::nullopt;
  }
  if (!ok) {
    if (reportMalformed) printError("{} decode failed: malformed input at byte {} of {}", what, builder.errorAt(), size);
    return std::nullopt;
  }
  return root;
}

}  // namespace

std::optional<json> Json::decode(std::string_view text, bool reportMalformed) {
  return parseBounded(text.begin(), text.end(), json::input_format_t::json, text.size(), "JSON", reportMalformed);
}

std::optional<json> Json::decodeCbor(std::string_view bytes) {
  return parseBounded(bytes.begin(), bytes.end(), json::input_format_t::cbor, bytes.size(), "CBOR");
}

std::string Json::encode(const json& value) {
  if (!withinDepth(value)) {
    printError("JSON encode refused: the tree is nested deeper than {} levels", kMaxDepth);
    return "null";
  }
  // The -1 asks for no line breaks or indentation, and false keeps non-ASCII characters as UTF-8
  // instead of escaping them.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Walks with its own list of nodes and the depth around each: in [[1],2] the outer list counts 1,
// the inner one 2, and the numbers are skipped.
int Json::depth(const json& value, int limit) {
  std::vector<std::pair<const json*, int>> todo{{&value, 0}};
  int deepest = 0;
  while (!todo.empty()) {
    auto [v, d] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    ++d;
    if (d > deepest) deepest = d;
    // A result above limit therefore says only that the tree is too deep, not how deep it really
    // is.
    if (deepest > limit) return deepest;
    if (v->is_array()) {
      for (const json& c : v->get_ref<const json::array_t&>()) todo.emplace_back(&c, d);
    } else {
      for (const auto& [k, c] : v->get_ref<const json::object_t&>()) todo.emplace_back(&c, d);
    }
  }
  return deepest;
}

}  // namespace engine
