/*
 * Hands two film paths and the following scene's module name to the base scene, and registers a
 * maker for itself.
 */
#include "zolvi/scenes/ZolviMovie.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

bool ZolviMovie::init() {
  return core::BSMScene::init("music/logoani.mp4", "music/VuskGlenmor.mp4", "zolvi.scenes.StartScene");
}

ENGINE_MODULE(ZolviMovie::kModule, []() -> std::any {
  return core::SceneMaker([]() -> std::shared_ptr<engine::Scene> { return ZolviMovie::create(); });
});

}  // namespace zolvi
