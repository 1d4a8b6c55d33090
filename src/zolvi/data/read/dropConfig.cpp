/*
 * Builds the weighted drop table on first use and looks rows up by name or by a drawn number. The
 * one static table is handed out by const reference, so row pointers stay valid for the whole run.
 */
#include "zolvi/data/read/dropConfig.h"

#include "engine/module/ModuleLoader.h"
#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

const DropRow* DropConfigTable::find(std::string_view key) const {
  for (const auto& r : rows)
    if (r.key == key) return &r;
  return nullptr;
}

const DropRow* DropConfigTable::rowFor(int r) const {
  if (r < 1 || r > total) return nullptr;
  // The sums come out as 30, 60, 62, 65 and 100, so r = 61 passes bluey and redy and lands on bbt.
  for (const auto& row : rows)
    if (row.wei > 0 && row.values >= r) return &row;
  return nullptr;
}

const DropConfigTable& dropConfig() {
  static const DropConfigTable table = [] {
    DropConfigTable t;
    t.rows = {{{"dia", 0, 0, DropType::DropDiamond},
               {"bluey", 30, 0, DropType::DropBlueY},
               {"redy", 30, 0, DropType::DropRedY},
               {"bbt", 2, 0, DropType::DropBtt},
               {"fxx", 3, 0, DropType::DropFxx},
               {"nothing", 35, 0, {}}}};
    for (auto& row : t.rows) {
      if (row.wei <= 0) continue;
      t.total += row.wei;
      row.values = t.total;
    }
    return t;
  }();
  return table;
}

ENGINE_MODULE("zolvi.data.read.dropConfig", []() -> std::any { return &dropConfig(); });

}  // namespace zolvi
