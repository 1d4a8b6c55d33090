#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map6Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(100, 60, {{
      {1, 4, 8, 3, 4, 1, 2, 2, 6, 2},
      {1, 4, 8, 3, 4, 1, 2, 2, 5, 2},
      {1, 4, 8, 3, 4, 1, 2, 2, 5, 2},
      {1, 4, 8, 3, 4, 1, 2, 2, 6, 2},
      {1, 4, 8, 3, 4, 1, 2, 2, 5, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map6Config", []() -> std::any { return &Map6Config(); });

}  // namespace zolvi
