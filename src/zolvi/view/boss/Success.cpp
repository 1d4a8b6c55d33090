#include "zolvi/view/boss/Success.h"

#include "core/base/BaseStartMovieScene.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {

bool Success::init() {
  if (!BossResult::init()) return false;
  buildFrame("恭喜你完成本关卡！", "img/UI1c_resultstars.png");
  addButton("selectButton", 0.4f, 0.25f, "img/tvbq_2ui_wenzi2.png", [] { goToScene("zolvi.scenes.SelectGScene"); });
  addButton("nextButton", 0.4f, 0.75f, "img/tvbq_2ui_wenzi1.png", [this] { onNext(); });
  return true;
}

void Success::nextLevel(int& mapN, int& mapY) {
  if (mapY < 5) {
    ++mapY;
  } else if (mapN < 7) {
    ++mapN;
    mapY = 1;
  }
  // After the last level of the last map the boss opens Current, not this dialog; should it
  // still come here, the same level is played again rather than a map that does not exist.
}

void Success::onNext() {
  const int map = ZolviTemp.mapN;
  nextLevel(ZolviTemp.mapN, ZolviTemp.mapY);
  // The next level of the same map shows nearly all this run's pictures: it takes them over.
  core::BSMScene::replaceWith("zolvi.scenes.TollgateScene", ZolviTemp.mapN == map
                                                                 ? core::BSMScene::Making::WhileTheOldStands
                                                                 : core::BSMScene::Making::AfterTheOldGoes);
}

}  // namespace zolvi
