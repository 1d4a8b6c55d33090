#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

namespace engine {

bool Scene::init() {
  if (!layingOut_) {
    layingOut_ = true;
    director().beginSceneLayout();
  }
  setAnchorPoint({0.f, 0.f});
  setContentSize(director().getWinSize());
  return true;
}

void Scene::afterInit() {
  if (!layingOut_) return;
  layingOut_ = false;
  director().endSceneLayout();
}

// A scene made by hand (init called without create) still ends its layout when it goes.
Scene::~Scene() { afterInit(); }

}  // namespace engine
