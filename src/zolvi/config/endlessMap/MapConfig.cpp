/*
 * Builds the map tables from compact level rows and finds them by map number. A lookup goes from
 * the map's level entry to a module name, and the loader then yields a pointer to the static
 * table.
 */
#include "zolvi/config/endlessMap/MapConfig.h"

#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

// Levels count from 1, the array from 0: level 5 is `parts[4]`.
const PartConfig* MapConfig::part(int level) const {
  if (level < 1 || level > static_cast<int>(parts.size())) return nullptr;
  return &parts[static_cast<std::size_t>(level - 1)];
}

const MapConfig* loadMapConfig(int mapN) {
  const MapLevelEntry* entry = mapLevelConfigFor(mapN);
  if (!entry) {
    engine::printError("没有地图 {} 的配置", mapN);
    return nullptr;
  }
  auto* cfg = engine::ModuleLoader::instance().requireAs<const MapConfig*>(std::string(entry->mapConfig));
  if (!cfg || !*cfg) {
    engine::printError("地图配置模块 {} 无法加载", entry->mapConfig);
    return nullptr;
  }
  return *cfg;
}

namespace mapconfig_detail {

MapConfig build(int groundY, int depth, const std::array<LevelRow, 5>& levels) {
  MapConfig m;
  m.groundY = groundY;
  m.depth = depth;
  m.timeConfig = {{20, 15000}, {40, 15000}, {60, 15000},  {80, 15000}, {100, 15000},
                  {150, 15000}, {300, 15000}, {600, 15000}, {-1, 15000}};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelRow& r = levels[i];
    PartConfig& p = m.parts[i];
    p.max = 20;
    // Diamond and boss weights are the same for every map. Map 1, level 1 totals 0+3+12+3+2+0+1 =
    // 21.
    p.qwei = {{r.gaps}, {r.monster}, {r.normal}, {r.brick}, {r.gift}, {0}, {1}};
    p.gapsc = {{r.gapnojump}, {r.onejump}, {r.twojump}};
    p.ladder.start = r.start;
    p.ladder.len = 10;
    // With `topGift` 2 the weights total 5, and gaps have none.
    p.ladder.laddertop = {{3}, {0}, {r.topGift}};
  }
  return m;
}

}  // namespace mapconfig_detail
}  // namespace zolvi
