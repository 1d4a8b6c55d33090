#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const MapConfig& Map7Config() {
  // gaps, monster, normal, brick, gift | gapnojump, onejump, twojump | ladder start, ladder-row gift
  static const MapConfig table = mapconfig_detail::build(100, 30, {{
      {2, 4, 8, 2, 4, 1, 2, 2, 4, 2},
      {2, 4, 8, 2, 4, 1, 2, 2, 6, 2},
      {2, 4, 8, 2, 4, 1, 2, 2, 5, 2},
      {2, 4, 8, 2, 4, 1, 2, 2, 4, 2},
      {2, 4, 8, 2, 4, 1, 2, 2, 1, 2},
  }});
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.Map7Config", []() -> std::any { return &Map7Config(); });

}  // namespace zolvi
