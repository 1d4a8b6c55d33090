#include "engine/device/Platform.h"

namespace engine {
namespace {
const std::string kReal = "linux";
std::string g_override;
}  // namespace

const std::string& platformName() { return g_override.empty() ? kReal : g_override; }

void setPlatformName(const std::string& name) { g_override = name; }

}  // namespace engine
