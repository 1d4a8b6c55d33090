// The rest-reminder tick: counts play time in seconds for the whole life of the app, in every
// scene, and once the minutes the player chose have passed it stops counting, freezes a run and
// puts the rest reminder on the running scene. Closing the reminder starts the count again.
//
// Only the reminder's own button lets play go on, so the reminder stays in front of whatever the
// child sees until then: it stands above every window, and a scene replacement carries it over to
// the new scene (also one asked for in the very frame the reminder opened).
#pragma once

#include <functional>
#include <memory>

#include "core/manager/MessageManager.h"
#include "core/view/tip/VQTipNode.h"
#include "engine/base/Timers.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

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
  // The reminder the tick opened, while it stands.
  std::shared_ptr<engine::Node> openReminder() const;
  bool isStarted() const { return timer_ != 0; }
  // Stops the tick and the listeners (a clean process state for tests).
  void dispose();

 private:
  void carryReminder(engine::Scene* from, engine::Scene* to);

  engine::TimerId timer_ = 0;
  std::weak_ptr<engine::Node> reminder_;
};

// Above every window (GFuncs::kWindowZ), so no dialog opened after the reminder covers it.
inline constexpr int kReminderZ = 10000;

// The table, and the global the game's start-up keeps its init result in.
extern TimeManagerTable TimeManager;
extern TimeManagerTable* timeManager;

}  // namespace zolvi
