/*
 * Puts a screen-sized, touch-swallowing layer beneath a window's content and gives the window one
 * way to close. init adds the layer before a subclass adds its own controls. closeSelf runs the
 * subclass's dispose while the window is still attached, then detaches it.
 */
#include "core/view/tip/VQTipNode.h"

#include <any>

#include "engine/app/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerColor.h"

namespace core {

std::shared_ptr<VQTipNode> VQTipNode::create(bool showColor) {
  auto node = std::make_shared<VQTipNode>(showColor);
  if (!node->init()) return nullptr;
  return node;
}

bool VQTipNode::init() {
  if (!BaseNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  // Alpha 180 of 255 darkens the screen by about 70 percent; 0 draws nothing, but the layer is
  // still there to take touches.
  layer_ = engine::LayerColor::create({0, 0, 0, static_cast<std::uint8_t>(showColor_ ? 180 : 0)}, win.width,
                                      win.height);
  layer_->setName("tipDimLayer");
  // Claims every touch on the screen, so nothing beneath the window hears it.
  auto swallow = engine::TouchListener::create();
  swallow->setSwallowTouches(true);
  swallow->onTouchBegan = [](const engine::Touch&) { return true; };
  layer_->addTouchListener(swallow);
  addChild(layer_);
  return true;
}

void VQTipNode::closeSelf() {
  // Detaching may drop the last owner, so this reference keeps the window alive until the function
  // returns.
  auto hold = shared_from_this();
  dispose();
  removeFromParent(true);
}

std::shared_ptr<VQTipNode> VQTipNode::setInfo(const TipCfg&) {
  return std::static_pointer_cast<VQTipNode>(shared_from_this());
}

ENGINE_MODULE("core.view.tip.VQTipNode", []() -> std::any {
  return static_cast<std::shared_ptr<VQTipNode> (*)(bool)>(&VQTipNode::create);
});

}  // namespace core
