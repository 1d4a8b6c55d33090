// The rest-reminder tick: counts play time in seconds for the whole life of the app, in every
// scene, and once the minutes the player chose have passed it stops counting, freezes a run and
// puts the rest reminder on the running scene. Closing the reminder starts the count again.
#pragma once

#include <functional>
#include <memory>

#include "core/manager/MessageManager.h"
#include "core/view/tip/VQTipNode.h"
#include "engine/base/Timers.h"
#include "engine/scene/Node.h"

namespace zolvi {

// The value of the reminder dialog's module: makes the dialog for a number of minutes.
using RemindDialogMaker = std::function<std::shared_ptr<core::VQTipNode>(int minutes)>;
inline constexpr const char* kRemindDialogModule = "zolvi.view.remind.RemindDialog";
inline constexpr const char* kTimeManagerModule = "zolvi.manager.TimeManager";

class TimeManagerTable {
 public:
  // Starts the one-second tick and the background/foreground log lines; returns the table, or
  // nullptr in hub mode (where nothing starts). A second call keeps the tick already running.
  TimeManagerTable* init();
  void _onEnterBackground(core::MsgPayload& payload);
  void _onEnterForeground(core::MsgPayload& payload);
  // One second of play.
  void tick();
  bool isStarted() const { return timer_ != 0; }
  // Stops the tick and the listeners (a clean process state for tests).
  void dispose();

 private:
  engine::TimerId timer_ = 0;
};

// The table, and the global the game's start-up keeps its init result in.
extern TimeManagerTable TimeManager;
extern TimeManagerTable* timeManager;

}  // namespace zolvi
