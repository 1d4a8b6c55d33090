/*
 * Makes named buttons whose callbacks go through the shared click effect, and swaps the running
 * scene for one made from a module name. The makers return the button without a parent or a
 * position, so the caller has to place it and add it.
 */
#include "zolvi/view/components/DialogParts.h"

#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace zolvi::dialogparts {

std::shared_ptr<engine::ui::Button> pushButton(const std::string& image, const std::string& name,
                                               std::function<void()> onClick, float scale) {
  auto button = engine::ui::Button::create(image);
  button->setName(name);
  button->setScale(scale);
  core::ButtonEffect.addClickEffect(button, std::move(onClick));
  return button;
}

std::shared_ptr<engine::ui::Button> frameButton(const std::string& image, const engine::Rect& insets,
                                                engine::Size size, const std::string& caption,
                                                const std::string& name, std::function<void()> onClick) {
  auto button = engine::ui::Button::create(image);
  button->setScale9Enabled(true);
  button->setCapInsets(insets);
  button->setContentSize(size);
  button->setName(name);
  // An empty caption name leaves the button without a caption image, so no sprite is requested for
  // it.
  if (!caption.empty()) button->setCaption(engine::Sprite::create(caption));
  core::ButtonEffect.addClickEffect(button, std::move(onClick));
  return button;
}

bool replaceSceneWith(const std::string& module) {
  auto scene = core::BSMScene::makeScene(module);
  // Checked before the director is touched, so a module that gives no scene leaves the current one
  // running.
  if (!scene) {
    engine::printError("dialog: no scene from {}", module);
    return false;
  }
  engine::director().replaceScene(scene);
  return true;
}

}  // namespace zolvi::dialogparts
