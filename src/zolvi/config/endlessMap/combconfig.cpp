/*
 * Stores the digit counts of all maps and levels in one flat list, built once on first use; `row`
 * turns a map and level into a position in it.
 */
#include "zolvi/config/endlessMap/combconfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const std::vector<CombConfig::Pattern>* CombConfig::row(int map, int level) const {
  if (map < 1 || map > 7 || level < 1 || level > 5) return nullptr;
  // Five rows per map: map 5, level 2 gives 4 * 5 + 2 - 1 = 21, the row with two alternatives.
  return &rows[static_cast<std::size_t>((map - 1) * 5 + level - 1)];
}

const CombConfig& combconfig() {
  static const CombConfig table = [] {
    CombConfig c;
    // Row order is the index. Within a row the outer braces hold alternatives: `{{2, 2, 1}}` is
    // one pattern of three operands.
    c.rows = {{
        // map 1
        {{1, 1}}, {{2, 1}}, {{1, 1, 1}}, {{2, 2}}, {{2, 2, 1}},
        // map 2
        {{1, 1}}, {{2, 1}}, {{2, 1}}, {{2, 2}}, {{2, 1, 1}},
        // map 3
        {{1, 1}}, {{1, 1}}, {{1, 2}}, {{1, 2}}, {{1, 1, 1}},
        // map 4
        {{2, 1}}, {{2, 1}}, {{2, 2}}, {{2, 1, 1}}, {{2, 2, 1}},
        // map 5
        {{1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1}},
        {{1, 1, 1, 1}, {2, 1, 1}},
        {{1, 1, 1, 1}, {2, 2, 1}},
        // map 6
        {{1, 1}, {2, 1}}, {{1, 1, 1}}, {{1, 1, 1}}, {{2, 1, 1}}, {{2, 2, 1}},
        // map 7
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1, 1}, {1, 1, 1}},
        {{1, 1, 1}, {2, 1, 1}},
        {{1, 1, 1}, {2, 1, 1}},
        {{1, 1, 1, 1}},
        {{1, 1, 1, 1}},
    }};
    return c;
  }();
  return table;
}

ENGINE_MODULE("zolvi.config.endlessMap.combconfig", []() -> std::any { return &combconfig(); });

}  // namespace zolvi
