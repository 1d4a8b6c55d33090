// The server's result codes and the texts the floating tip shows for them (`error_code`).
#pragma once

#include <nlohmann/json.hpp>

namespace core {

// A list of rows {id, desc}; ids are unique, two ids share one text.
const nlohmann::json& error_code();

}  // namespace core
