// Whether the game runs as a sub-game inside the maker's hub app: the core's one switch, under the
// names the game layer uses.
#pragma once

#include "core/global/CoreGlobals.h"

namespace zolvi {

using core::isHubMode;
using core::resetHubMode;
using core::setHubMode;

}  // namespace zolvi
