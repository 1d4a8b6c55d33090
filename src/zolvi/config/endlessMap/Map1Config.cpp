#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map1Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(113, 80, {{
      {0, 3, 12, 3, 2, 0, 1, 1, 6, 2},
      {0, 2, 11, 4, 3, 1, 1, 1, 5, 2},
      {0, 3, 10, 4, 3, 1, 1, 1, 7, 3},
      {0, 3, 10, 4, 3, 1, 1, 1, 3, 3},
      {0, 2, 10, 5, 3, 1, 1, 1, 4, 3},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map1Config", []() -> std::any { return &Map1Config(); });

}  // namespace zolvi
