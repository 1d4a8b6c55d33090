/*
 * Counts seconds of play and opens the rest reminder when the chosen time is reached. One global
 * table holds the timer and a weak reference to the open reminder, while the count and the pause
 * flags live in ZolviTemp. init starts the timer and hooks scene changes, so that an open reminder
 * moves along with the running scene; dispose undoes both.
 */
#include "zolvi/manager/TimeManager.h"

#include <any>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/util/GFuncs.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/read/remindConfig.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {

TimeManagerTable TimeManager;
TimeManagerTable* timeManager = nullptr;

namespace {
static_assert(kReminderZ > core::GFuncs::kWindowZ);

// Hands out the address of the one global table, so users of the module share its state with the
// code that uses TimeManager directly.
ENGINE_MODULE(kTimeManagerModule, [] { return std::any(&TimeManager); });
}  // namespace

TimeManagerTable* TimeManagerTable::init() {
  engine::print("time Manager. init ");
  if (core::isHubMode()) return nullptr;
  core::message.addMessage(this, core::CoreMesgType::onEnterBackground, &TimeManagerTable::_onEnterBackground);
  core::message.addMessage(this, core::CoreMesgType::onEnterForeground, &TimeManagerTable::_onEnterForeground);
  // A second start must not count every second twice.
  if (timer_ == 0 || !engine::timers().isScheduled(timer_))
    timer_ = engine::timers().schedule(1.0, true, [this](double) { tick(); });
  engine::director().setOnSceneChange([this](engine::Scene* from, engine::Scene* to) { carryReminder(from, to); });
  return this;
}

void TimeManagerTable::_onEnterBackground(core::MsgPayload&) { engine::print("切换到后台"); }
void TimeManagerTable::_onEnterForeground(core::MsgPayload&) { engine::print("切换到钱台"); }

void TimeManagerTable::tick() {
  if (!ZolviTemp.allRamind) return;
  ZolviTemp.times += 1;
  // An unknown SleepTime falls back to row 3. The row holds minutes and the count is in seconds,
  // so a row of 2 minutes fires on the 120th counted tick.
  const RemindRow* row = remindRow(ZVPlayer.SleepTime);
  if (!row) row = remindRow(3);
  if (!row || ZolviTemp.times != row->times * 60) return;

  // Clearing allRamind stops further ticks from counting while the reminder stands. The three
  // values are set before the dialog is made, and the failure path below restores the two flags.
  ZolviTemp.allRamind = false;
  ZolviTemp.isTimePause = true;
  ZolviTemp.times = 0;
  std::shared_ptr<engine::Node> dialog;
  if (auto* maker = engine::ModuleLoader::instance().requireAs<RemindDialogMaker>(kRemindDialogModule); maker && *maker)
    dialog = (*maker)(row->times);
  auto scene = engine::director().getRunningScene();
  if (!dialog || !scene) {
    // Nothing could ever close a reminder that is not on screen: keep playing and count afresh.
    engine::printError("TimeManager: the rest reminder could not be shown");
    ZolviTemp.allRamind = true;
    ZolviTemp.isTimePause = false;
    return;
  }
  scene->addChild(dialog, kReminderZ);
  reminder_ = dialog;
}

std::shared_ptr<engine::Node> TimeManagerTable::openReminder() const {
  auto r = reminder_.lock();
  // A reminder that was closed but is still referenced elsewhere has no parent and counts as gone.
  return r && r->getParent() ? r : nullptr;
}

void TimeManagerTable::carryReminder(engine::Scene* from, engine::Scene* to) {
  // This shared pointer keeps the dialog alive between removal and adding, since reminder_ is only
  // weak.
  auto r = openReminder();
  if (!r || !from || !to || r->getParent() != from) return;
  // Taken off without a cleanup, so its button still works on the new scene, where it enters with
  // the scene and stands in front of it from its first frame.
  from->removeChild(r, false);
  to->addChild(r, kReminderZ);
  engine::print("TimeManager: the rest reminder stays on the next scene");
}

// Resetting timer_ to 0 lets a later init schedule a new tick. An open reminder is not taken off
// its scene, only no longer tracked.
void TimeManagerTable::dispose() {
  if (timer_ != 0) engine::timers().cancel(timer_);
  timer_ = 0;
  engine::director().setOnSceneChange(nullptr);
  reminder_.reset();
  core::message.removeMessageByTarget(this);
}

}  // namespace zolvi
