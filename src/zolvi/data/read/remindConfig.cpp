/*
 * Holds three constant reminder rows and turns a one-based setting into a row: 1 gives the
 * 10-minute row, while 0 and 4 give nullptr.
 */
#include "zolvi/data/read/remindConfig.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

const RemindConfigTable& remindConfig() {
  static constexpr RemindConfigTable table{{{1, 10, ""}, {2, 20, ""}, {3, 30, ""}}};
  return table;
}

const RemindRow* remindRow(int sleepTime) {
  if (sleepTime < 1 || sleepTime > static_cast<int>(remindConfig().size())) return nullptr;
  return &remindConfig()[static_cast<std::size_t>(sleepTime - 1)];
}

ENGINE_MODULE("zolvi.data.read.remindConfig", []() -> std::any { return &remindConfig(); });

}  // namespace zolvi
