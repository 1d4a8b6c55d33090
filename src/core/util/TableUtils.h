// Lookups over lists and maps of records (JSON values), used for the server's error texts and
// available to any screen.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace core {

struct FoundItem {
  nlohmann::json element;  // the element itself (a copy in C++ either way; `noCopy` keeps the name)
  nlohmann::json key;      // its list position (1-based, as the tables count) or its map key
};

// The first element of a list or map whose field equals `value`, with its key; nothing for a
// missing table or no match.
std::optional<FoundItem> getItemByPropValue(const nlohmann::json& table, const nlohmann::json& value,
                                            const std::string& field = "id");
// Removes the first matching element from a list and returns the list (empty for a missing table).
nlohmann::json removeItemByPropValue(nlohmann::json table, const nlohmann::json& value, const std::string& field = "id");
// The first 1-based position of `value` in a list, 0 when there is none.
int getIndexByValue(const nlohmann::json& list, const nlohmann::json& value);
// One record {field: value} for each distinct value of the field, in order of first appearance.
nlohmann::json getPropListByPropDip(const nlohmann::json& table, const std::string& field);
// Copies of every matching element.
nlohmann::json getListByPropValue(const nlohmann::json& table, const nlohmann::json& value, const std::string& field);

}  // namespace core
