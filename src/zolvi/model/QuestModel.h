// One question of a run as the scheduler made it: which row it stands on, what kind of obstacle it
// is, how the runner passes it, its expression and operation category, its running number and its
// answer time. Never changed after it is made, so it is shared as a pointer to const.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

struct QuestModel {
  QuestingType posType = QuestingType::ladderbelow;  // ladderbelow (ground row) or laddertop
  QuestingType questType = QuestingType::normal;
  QuestingActionType actionType = QuestingActionType::nojump;
  std::string queststr;  // the expression, e.g. "12+7"
  std::string sign;      // the map's operation category: "+", "-", "*", "/", "+-", "*/", "+-*/"
  int curqc = 0;         // running number in the run, from 1
  double time = 0;       // answer time in ms
};

using QuestModelPtr = std::shared_ptr<const QuestModel>;
using QuestList = std::vector<QuestModelPtr>;

}  // namespace zolvi
