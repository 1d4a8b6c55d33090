// The rest reminder's three intervals, chosen in the settings by row number (SleepTime 1 to 3).
#pragma once

#include <array>
#include <string_view>

namespace zolvi {

struct RemindRow {
  int id = 0;
  int times = 0;  // minutes
  std::string_view word;
};

using RemindConfigTable = std::array<RemindRow, 3>;

const RemindConfigTable& remindConfig();
// The row of SleepTime 1..3; nullptr otherwise.
const RemindRow* remindRow(int sleepTime);

}  // namespace zolvi
