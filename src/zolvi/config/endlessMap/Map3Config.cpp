#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map3Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(100, 40, {{
      {2, 2, 10, 2, 4, 0, 1, 1, 6, 2},
      {2, 2, 10, 2, 4, 0, 1, 1, 5, 2},
      {2, 2, 11, 2, 3, 0, 1, 1, 4, 2},
      {2, 2, 11, 2, 3, 0, 1, 1, 5, 2},
      {2, 2, 10, 2, 4, 0, 1, 1, 6, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map3Config", []() -> std::any { return &Map3Config(); });

}  // namespace zolvi
