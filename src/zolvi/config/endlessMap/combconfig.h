// The operand patterns of the expressions: the value bounds of an operand by its digit count, and
// for each map and level the digit count of every operand. Levels whose form changes during a run
// hold several alternatives; the expression builder picks one by the question index.
#pragma once

#include <array>
#include <vector>

namespace zolvi {

struct CombConfig {
  using Pattern = std::vector<int>;  // digit count per operand, left to right

  std::array<int, 5> mins{0, 10, 100, 1000, 10000};
  std::array<int, 5> maxs{9, 99, 999, 9999, 99999};
  // Row (map - 1) * 5 + level, stored from index 0; a single-form row has one alternative.
  std::array<std::vector<Pattern>, 35> rows;

  // The alternatives of map 1..7, level 1..5; nullptr otherwise.
  const std::vector<Pattern>* row(int map, int level) const;
};

const CombConfig& combconfig();

}  // namespace zolvi
