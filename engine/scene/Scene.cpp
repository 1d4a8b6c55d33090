#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace engine {

bool Scene::init() {
  setAnchorPoint({0.f, 0.f});
  setContentSize(director().getWinSize());
  return true;
}

}  // namespace engine
