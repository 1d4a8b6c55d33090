/*
 * Keeps one process-wide flag that starts from the build's setting and can be overridden.
 */
#include "zolvi/global/HubMode.h"

#include "config/config.h"

namespace zolvi {
namespace {
bool hub = config::IS_ORVELANE_PLAT;
}

bool isHubMode() { return hub; }
void setHubMode(bool on) { hub = on; }
void resetHubMode() { hub = config::IS_ORVELANE_PLAT; }

}  // namespace zolvi
