#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map4Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(105, 40, {{
      {3, 3, 7, 3, 4, 1, 2, 2, 6, 2},
      {3, 3, 7, 3, 4, 1, 2, 2, 5, 2},
      {3, 3, 7, 3, 4, 1, 2, 2, 4, 2},
      {3, 3, 7, 3, 4, 1, 2, 2, 5, 2},
      {3, 3, 7, 3, 4, 1, 2, 2, 4, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map4Config", []() -> std::any { return &Map4Config(); });

}  // namespace zolvi
