/*
 * Fills the shared panel; buildFrame comes first because addButton takes its size and place from
 * the frame.
 */
#include "zolvi/view/boss/Current.h"

namespace zolvi {

bool Current::init() {
  if (!BossResult::init()) return false;
  buildFrame("恭喜你完成本关卡！", "img/UI1c_resultstars.png");
  addButton("selectButton", 0.4f, 0.5f, "img/UI1c_charactor1.png", [] { goToScene("zolvi.scenes.SelectGScene"); });
  return true;
}

}  // namespace zolvi
