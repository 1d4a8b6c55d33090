/*
 * Defines the shared start-up values; resetCoreGlobals repeats the initialisers, so a changed
 * default must be changed in both places.
 */
#include "core/global/CoreGlobals.h"

#include "config/config.h"

namespace core {

bool IS_PC = false;
bool IS_CHANNEL_SDK = config::IS_CHANNEL_SDK_CONFIGURED;
std::string coreUUID;
std::string device_cachepath;

void resetCoreGlobals() {
  IS_PC = false;
  IS_CHANNEL_SDK = config::IS_CHANNEL_SDK_CONFIGURED;
  coreUUID.clear();
  device_cachepath.clear();
}

}  // namespace core
