/*
 * Makes buttons whose clicks run through the shared click effect, and corrects nodes that reach
 * past the screen. Both correcting functions measure a node in its parent's units and compare that
 * with the screen size, so they fit nodes whose parent spans the screen unscaled from its lower
 * left corner. Shrinking comes before moving, since the move depends on the final box.
 */
#include "zolvi/view/components/DialogParts.h"

#include <algorithm>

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

namespace {
// The node's box in its parent's units.
engine::Rect boxInParent(const engine::Node& node) {
  // The transform brings in the node's position, anchor and current scale, so the box is what is
  // drawn now, not the bare content size.
  const engine::Size s = node.getContentSize();
  return engine::transformRect(engine::Rect(0.f, 0.f, s.width, s.height), node.getNodeToParentTransform());
}
}  // namespace

void fitOnScreen(engine::Node& frame, engine::Size screen) {
  // A little of the screen shows round a frame that had to shrink, so its edge reads as an edge.
  constexpr float kMargin = 8.f;
  const engine::Rect box = boxInParent(frame);
  // A frame without a size would mean a division by zero below; it is left neither scaled nor
  // moved.
  if (box.size.width <= 0.f || box.size.height <= 0.f) return;
  // The margin is taken from the width only. A 1000 by 600 frame on a 960 by 640 screen gets
  // min(944 / 1000, 640 / 600) = 0.944.
  const float room = std::min((screen.width - 2.f * kMargin) / box.size.width, screen.height / box.size.height);
  // The box already includes the present scale, so the factor multiplies it instead of replacing
  // it.
  if (room < 1.f) frame.setScale(frame.getScaleX() * room, frame.getScaleY() * room);
  keepOnScreen(frame, screen);
}

void keepOnScreen(engine::Node& node, engine::Size screen) {
  const engine::Rect box = boxInParent(node);
  float dx = 0.f, dy = 0.f;
  // For a node wider than the screen the left edge wins, and the right one stays outside; the
  // bottom edge wins likewise below.
  if (box.minX() < 0.f) dx = -box.minX();
  else if (box.maxX() > screen.width) dx = screen.width - box.maxX();
  if (box.minY() < 0.f) dy = -box.minY();
  else if (box.maxY() > screen.height) dy = screen.height - box.maxY();
  if (dx != 0.f || dy != 0.f) node.setPosition(node.getPositionX() + dx, node.getPositionY() + dy);
}

std::shared_ptr<engine::ui::Button> frameButton(const std::string& image, const engine::Rect& insets,
                                                engine::Size size, const std::string& caption,
                                                const std::string& name, std::function<void()> onClick) {
  auto button = engine::ui::Button::create(image);
  button->setScale9Enabled(true);
  button->setCapInsets(insets);
  button->setContentSize(size);
  button->setName(name);
  // An empty caption name gives a button without a caption image.
  if (!caption.empty()) button->setCaption(engine::Sprite::create(caption));
  core::ButtonEffect.addClickEffect(button, std::move(onClick));
  return button;
}

bool replaceSceneWith(const std::string& module) {
  return core::BSMScene::replaceWith(module);
}

}  // namespace zolvi::dialogparts
