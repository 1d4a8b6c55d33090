/*
 * Defines the process-wide save tree, which starts as an empty object.
 */
#include "core/global/UserData.h"

namespace core {

nlohmann::json userData = nlohmann::json::object();

}  // namespace core
