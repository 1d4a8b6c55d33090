/*
 * Keeps one process-wide override string whose emptiness means none is set; the headless answer is
 * read from the environment at each call.
 */
#include "engine/device/Platform.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
const std::string kReal = "linux";
std::string g_override;
}  // namespace

const std::string& platformName() { return g_override.empty() ? kReal : g_override; }

void setPlatformName(const std::string& name) { g_override = name; }

bool headlessRun() {
  const char* v = std::getenv("ZOLVI_HEADLESS");
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace engine
