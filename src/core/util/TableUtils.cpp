/*
 * Linear searches over JSON lists and maps of records. One predicate decides a match for finding,
 * removing and filtering, so elements that are not objects, or that lack the field, are passed
 * over without an error. Results are copies and the caller's table stays unchanged.
 */
#include "core/util/TableUtils.h"

namespace core {
namespace {

bool matches(const nlohmann::json& element, const nlohmann::json& value, const std::string& field) {
  if (!element.is_object()) return false;
  auto it = element.find(field);
  return it != element.end() && *it == value;
}

}  // namespace

std::optional<FoundItem> getItemByPropValue(const nlohmann::json& table, const nlohmann::json& value,
                                            const std::string& field) {
  if (table.is_array()) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (matches(table[i], value, field)) return FoundItem{table[i], static_cast<int>(i + 1)};
  } else if (table.is_object()) {
    // A default nlohmann object iterates in key order, so the first match in a map is the one with
    // the smallest key, not the one inserted earliest.
    for (auto it = table.begin(); it != table.end(); ++it)
      if (matches(it.value(), value, field)) return FoundItem{it.value(), it.key()};
  }
  return std::nullopt;
}

nlohmann::json removeItemByPropValue(nlohmann::json table, const nlohmann::json& value, const std::string& field) {
  if (!table.is_array()) return nlohmann::json::array();
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (matches(*it, value, field)) {
      // erase invalidates the iterator, so the loop has to stop here.
      table.erase(it);
      break;
    }
  }
  return table;
}

int getIndexByValue(const nlohmann::json& list, const nlohmann::json& value) {
  if (!list.is_array()) return 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i + 1);
  return 0;
}

nlohmann::json getPropListByPropDip(const nlohmann::json& table, const std::string& field) {
  nlohmann::json out = nlohmann::json::array();
  if (!table.is_array() && !table.is_object()) return out;
  for (const auto& element : table) {
    if (!element.is_object() || !element.contains(field)) continue;
    const auto& v = element[field];
    bool seen = false;
    // Every record in out was built with this field, so the const lookup always finds it. Values
    // 3, 5, 3 leave two records, for 3 and 5.
    for (const auto& r : out) seen = seen || r[field] == v;
    if (!seen) out.push_back({{field, v}});
  }
  return out;
}

nlohmann::json getListByPropValue(const nlohmann::json& table, const nlohmann::json& value, const std::string& field) {
  nlohmann::json out = nlohmann::json::array();
  if (!table.is_array() && !table.is_object()) return out;
  for (const auto& element : table)
    if (matches(element, value, field)) out.push_back(element);
  return out;
}

}  // namespace core
