/*
 * Builds a panel from a stretched frame, an optional title and a close button, and keeps them in
 * place as its size changes. init starts at the window size and ends in placeDecor, which
 * setViewSize runs again after each resize. Draw order puts the frame at -1, the title at 1 and
 * the button at 2, so content added at 3 lies above them.
 */
#include "core/view/VQNode.h"

#include <any>

#include "core/effect/ButtonEffect.h"
#include "engine/app/Director.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace core {

bool VQNode::init(const std::string& titleImg, const std::string& frameImg, const engine::Rect& frameInsets,
                  const std::string& closeImg) {
  if (!BaseNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  setContentSize(win);

  setBgImg(frameImg.empty() ? kDefaultFrame : frameImg, frameInsets);
  if (!titleImg.empty()) setTitleStr(titleImg);

  close_ = engine::ui::Button::create(closeImg.empty() ? kDefaultClose : closeImg);
  close_->setName("vqNodeClose");
  // The callback is copied before it runs, so a handler that replaces or destroys onClose_ does
  // not destroy the function being executed.
  ButtonEffect.addClickEffect(close_, [this] {
    if (auto fn = onClose_) fn();
  });
  addChild(close_, 2);
  placeDecor();
  return true;
}

// Title and button keep a fixed distance from the top edge: a 480 by 300 panel puts the title at
// (240, 260) and the button at (420, 260). A piece that does not exist, such as an omitted title,
// is skipped.
void VQNode::placeDecor() {
  const engine::Size s = getContentSize();
  if (frame_) frame_->setPreferredSize(s);
  if (title_) title_->setPosition(s.width / 2.f, s.height - 40.f);
  if (close_) close_->setPosition(s.width - 60.f, s.height - 40.f);
}

void VQNode::showCloseBtn(bool visible) {
  if (close_) close_->setVisible(visible);
}

void VQNode::setBgImg(const std::string& image, const engine::Rect& insets) {
  if (frame_) removeChild(frame_.get());
  frame_ = engine::Scale9Sprite::create(image, insets);
  frame_->setName("vqNodeFrame");
  frame_->setAnchorPoint({0.f, 0.f});
  frame_->setPreferredSize(getContentSize());
  addChild(frame_, -1);
}

void VQNode::setCloseBtn(const std::string& image) {
  if (!close_) return;
  close_->loadTextureNormal(image);
  close_->setVisible(true);
}

void VQNode::setTitleStr(const std::string& image) {
  if (title_) removeChild(title_.get());
  title_ = engine::Sprite::create(image);
  title_->setName("vqNodeTitle");
  addChild(title_, 1);
  const engine::Size s = getContentSize();
  title_->setPosition(s.width / 2.f, s.height - 40.f);
}

void VQNode::setLocalP(engine::Node& child, float x, float y) {
  child.setPosition(getPositionX() + x, getPositionY() + y);
}

void VQNode::setViewSize(float width, float height, bool centre) {
  setContentSize({width, height});
  placeDecor();
  if (centre) {
    const engine::Size win = engine::director().getWinSize();
    // With the anchor at the corner, the position is the panel's lower-left corner: 480 by 300 on
    // a 1280 by 720 screen lands at (400, 210).
    setAnchorPoint({0.f, 0.f});
    setPosition((win.width - width) / 2.f, (win.height - height) / 2.f);
  }
}

ENGINE_MODULE("core.view.VQNode", []() -> std::any {
  return static_cast<std::shared_ptr<VQNode> (*)(const std::string&, const std::string&, const engine::Rect&,
                                                 const std::string&)>(&VQNode::create);
});

}  // namespace core
