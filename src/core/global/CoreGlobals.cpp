/*
 * Defines the start-up's globals with their initial values; resetCoreGlobals restores the four
 * variables, while the hub switch is private here and changes only through its two setters.
 */
#include "core/global/CoreGlobals.h"

#include "config/config.h"

namespace core {

bool IS_PC = false;
bool IS_CHANNEL_SDK = config::IS_CHANNEL_SDK_CONFIGURED;
std::string coreUUID;
std::string device_cachepath;

namespace {
bool hubMode = config::IS_ORVELANE_PLAT;
}

bool isHubMode() { return hubMode; }
void setHubMode(bool on) { hubMode = on; }
void resetHubMode() { hubMode = config::IS_ORVELANE_PLAT; }

void resetCoreGlobals() {
  IS_PC = false;
  IS_CHANNEL_SDK = config::IS_CHANNEL_SDK_CONFIGURED;
  coreUUID.clear();
  device_cachepath.clear();
}

}  // namespace core
