// What a gift box gives when the runner hits it after a right answer: one drop name per hit, drawn
// by weight (the weights read as percent). Constant; the running sums are kept beside the weights
// so no gift box needs to write into the shared table.
#pragma once

#include <array>
#include <string_view>

namespace zolvi {

struct DropRow {
  std::string_view key;       // dia, bluey, redy, bbt, fxx, nothing
  int wei = 0;
  int values = 0;             // running sum of the weights up to this row; 0 for weight 0
  std::string_view dropType;  // the DropType text, empty for "nothing"
};

struct DropConfigTable {
  std::array<DropRow, 6> rows;
  int total = 0;

  const DropRow* find(std::string_view key) const;
  // The row whose running sum first reaches r (1..total); nullptr outside that range.
  const DropRow* rowFor(int r) const;
};

const DropConfigTable& dropConfig();

}  // namespace zolvi
