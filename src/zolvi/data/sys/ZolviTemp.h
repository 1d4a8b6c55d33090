// The state of the current run and of the menus, never saved: map and level, role, the current
// question, this run's answered questions, the boss and ladder bookkeeping, pause flags and the
// rest reminder's count. One process-wide object; a new run resets only what the run needs.
#pragma once

#include <memory>
#include <optional>

#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/model/QuestModel.h"

namespace zolvi {

class Question;

struct ZolviTempTable {
  struct Offset {
    double x = 0;
    double y = 0;
  };

  int mapN = 1;
  int mapY = 1;
  PlayType playType = PlayType::Training;
  // 1 to 5 once a role is chosen; 0 means none, so look roles up with AssetPlayer.byIndex.
  int selectPalyerIndex = 0;
  // Held as shared lists: a dialog keeps the list it was given while cleanQT starts new ones.
  std::shared_ptr<QuestList> rightq = std::make_shared<QuestList>();
  std::shared_ptr<QuestList> errorq = std::make_shared<QuestList>();
  int totalN = 0;
  int questnum = 0;
  int laderNum = 0;
  int beforeLaderNum = 0;
  bool laderFlag = false;
  bool state = false;
  bool BossPause = false;
  bool BossFlag = false;
  std::optional<Offset> huoyanPos;
  std::weak_ptr<Question> cq;
  bool isPause = false;
  bool isTimePause = false;
  bool backMove = false;
  double curDiff = 0;
  bool allRamind = true;
  int times = 0;

  // New empty answer lists and no question reached; lists handed out before keep their content.
  void cleanQT();
  // Every field back to its start value.
  void reset();
};

extern ZolviTempTable ZolviTemp;

}  // namespace zolvi
