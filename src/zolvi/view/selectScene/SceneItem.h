// One level button of the level-select map: the pedestal of its map, which starts its level when
// pressed and released on it. It lets touches through, so a drag that starts on it scrolls the map
// (and then it does not start the level).
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace zolvi {

class SceneItem : public engine::Node {
 public:
  using Callback = std::function<void(int mapx, int mapy)>;

  static std::shared_ptr<SceneItem> create(int mapx, int mapy, float posx, float posy, Callback callback) {
    return engine::createNode<SceneItem>(mapx, mapy, posx, posy, std::move(callback));
  }
  bool init(int mapx, int mapy, float posx, float posy, Callback callback);
  using engine::Node::init;

  int mapx = 0;
  int mapy = 0;
  float posx = 0;
  float posy = 0;
  Callback callback;
  std::shared_ptr<engine::ui::Button> img;
};

}  // namespace zolvi
