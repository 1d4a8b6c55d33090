#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map2Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(100, 60, {{
      {2, 2, 10, 2, 4, 0, 1, 1, 6, 2},
      {2, 2, 11, 2, 3, 0, 1, 1, 7, 2},
      {2, 2, 10, 3, 3, 0, 1, 1, 6, 2},
      {2, 2, 11, 2, 3, 0, 1, 1, 5, 2},
      {2, 2, 10, 2, 4, 0, 1, 1, 4, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map2Config", []() -> std::any { return &Map2Config(); });

}  // namespace zolvi
