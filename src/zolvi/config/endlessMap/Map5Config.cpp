#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map5Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(100, 60, {{
      {2, 3, 9, 3, 3, 1, 2, 2, 3, 2},
      {2, 3, 9, 3, 3, 1, 2, 2, 5, 2},
      {2, 3, 9, 3, 3, 1, 2, 2, 3, 2},
      {2, 3, 9, 3, 3, 1, 2, 2, 4, 2},
      {2, 3, 9, 3, 3, 1, 2, 2, 4, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map5Config", []() -> std::any { return &Map5Config(); });

}  // namespace zolvi
