/*
 * Places four buttons and passes three of them on to callbacks given by the owner. Retry and back
 * clear the run counts in ZolviTemp first, while continue leaves them as they are. A callback that
 * was not set is skipped, and the view does not remove itself: that is left to the callbacks.
 */
#include "zolvi/view/pause/PauseView.h"

#include "core/util/GFuncs.h"
#include "engine/app/Director.h"
#include "engine/ui/Button.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/view/components/DialogParts.h"
#include "zolvi/view/set/Set.h"

namespace zolvi {

bool PauseView::init() {
  if (!VQTipNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  // Callbacks hold the view: a callback may take it off the screen while it runs.
  auto self = [this] { return std::static_pointer_cast<PauseView>(shared_from_this()); };

  auto setting = dialogparts::pushButton("img/UIsetting_settingicon.png", "settingButton", [self] { self()->onSetting(); });
  setting->setPosition(90.f, win.height - 50.f);
  addChild(setting);

  const float x = win.width / 2.f - 250.f, y = win.height / 2.f;
  auto retry = dialogparts::pushButton("img/UI1b_buttonretry.png", "retryButton", [self] { self()->onRetry(); });
  retry->setPosition(x, y + 200.f);
  addChild(retry);
  auto goOn = dialogparts::pushButton("img/UI1b_buttongoon.png", "continueButton", [self] { self()->onContinue(); });
  goOn->setPosition(x, y);
  addChild(goOn);
  auto back = dialogparts::pushButton("img/UI1b_buttonback.png", "backButton", [self] { self()->onBack(); });
  back->setPosition(x, y - 200.f);
  addChild(back);
  return true;
}

void PauseView::resetRunCounts() {
  ZolviTemp.questnum = 0;
  ZolviTemp.laderNum = 0;
  ZolviTemp.laderFlag = false;
}

void PauseView::onSetting() { core::GFuncs::showWin(Set::create()); }

void PauseView::onRetry() {
  // The counts are cleared before the callback, so a run started inside it begins from zero.
  resetRunCounts();
  // Calls a copy, so the function object outlives retry_ if the callback drops this view.
  if (auto fn = retry_) fn();
}

void PauseView::onContinue() {
  if (auto fn = goOn_) fn();
}

void PauseView::onBack() {
  resetRunCounts();
  if (auto fn = back_) fn();
}

}  // namespace zolvi
