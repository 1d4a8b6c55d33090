// Deeply nested inputs for the readers' depth limits, built without recursion: text that opens
// `depth` times around a middle and closes as often, and a JSON list nested `depth` deep.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

inline std::string nested(int depth, const std::string& open, const std::string& close,
                          const std::string& middle = "") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += middle;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

inline nlohmann::json deepList(int depth) {
  nlohmann::json root = nlohmann::json::array();
  nlohmann::json* p = &root;
  for (int i = 1; i < depth; ++i) {
    p->push_back(nlohmann::json::array());
    p = &p->back();
  }
  return root;
}

}  // namespace testsupport
