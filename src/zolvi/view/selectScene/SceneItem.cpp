/*
 * Makes one level button at a given place and reports its map and level to the callback when it is
 * clicked.
 */
#include "zolvi/view/selectScene/SceneItem.h"

#include "core/effect/ButtonEffect.h"
#include "engine/module/ModuleLoader.h"

namespace zolvi {

bool SceneItem::init(int x, int y, float px, float py, Callback cb) {
  if (!engine::Node::init()) return false;
  mapx = x;
  mapy = y;
  posx = px;
  posy = py;
  callback = std::move(cb);
  // Levels are numbered through, five to a map: map 3, level 2 is named level12.
  setName("level" + std::to_string((mapx - 1) * 5 + mapy));
  img = engine::ui::Button::create("img/vuskglenmor_bigmap_dizuo" + std::to_string(mapx) + ".png");
  img->setSwallowTouches(false);
  img->setPosition(posx, posy);
  addChild(img);
  // The button is this node's child, so its callback holds the node weakly to avoid an ownership
  // cycle.
  std::weak_ptr<SceneItem> weak = std::static_pointer_cast<SceneItem>(shared_from_this());
  core::ButtonEffect.addClickEffect(img, [weak] {
    auto self = weak.lock();
    if (self && self->callback) self->callback(self->mapx, self->mapy);
  });
  return true;
}

ENGINE_MODULE("zolvi.view.selectScene.SceneItem", []() -> std::any {
  return std::function<std::shared_ptr<SceneItem>(int, int, float, float, SceneItem::Callback)>(&SceneItem::create);
});

}  // namespace zolvi
