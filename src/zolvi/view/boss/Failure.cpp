/*
 * Fills the shared panel frame first, button second, with a button half the frame wide at its
 * middle.
 */
#include "zolvi/view/boss/Failure.h"

namespace zolvi {

bool Failure::init() {
  if (!BossResult::init()) return false;
  buildFrame("非常遗憾，继续加油吧！", "img/UI1c_resultcheer.png");
  addButton("selectButton", 0.5f, 0.5f, "img/UI1c_charactor1.png", [] { goToScene("zolvi.scenes.SelectGScene"); });
  return true;
}

}  // namespace zolvi
