/*
 * Builds a confirm dialog from a configuration: a VQNode panel, the message and a row of buttons.
 * init makes only the dim layer; the rest waits for setInfo, which checks its input, adds the core
 * folder to the search path and then builds the panel. A button runs its callback and closes the
 * dialog, while the panel's close button goes straight to closeSelf.
 */
#include "core/view/tip/VQWarningTip.h"

#include <any>

#include "core/effect/ButtonEffect.h"
#include "core/global/GlobalClient.h"
#include "core/view/VQNode.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace core {

bool VQWarningTip::init() { return VQTipNode::init(); }

std::shared_ptr<VQWarningTip> VQWarningTip::setInfo(const WarningTipCfg& cfg) {
  cfg_ = cfg;
  // Checked before the core folder goes on the search list: a dialog that is never built is never
  // cleaned up either, and would leave the folder there.
  if (std::holds_alternative<std::monostate>(cfg_.info)) {
    engine::printError("提示信息不能为空...");
    return nullptr;
  }
  if (!cfg_.funs) {
    engine::printError("回调函数不能为空...");
    return nullptr;
  }
  // The panel is built once per dialog, so the folder is added once too, matching the single
  // removal in onCleanup.
  if (panel_) {
    engine::printError("VQWarningTip:setInfo: the dialog is built already");
    return std::static_pointer_cast<VQWarningTip>(shared_from_this());
  }
  GlobalClient.addCorePath("coreres");
  GlobalClient.addCorePathToSearch();

  panel_ = VQNode::create(cfg_.titleImg, "ui00_all_bg1.png", VQNode::kDefaultInsets, "ui00_all_buttonW_close.png");
  panel_->setName("warningPanel");
  panel_->showCloseBtn(cfg_.showCloseBtn);
  // The close button, when shown, dismisses the dialog without answering.
  panel_->onClose([this] { closeSelf(); });
  // Replaces the frame the panel was created with; setViewSize then shrinks the panel from screen
  // size to viewSize and centres it.
  panel_->setBgImg(cfg_.bgImg, cfg_.bgCapInsets);
  panel_->setViewSize(cfg_.viewSize);
  addChild(panel_);

  const float w = cfg_.viewSize.width, h = cfg_.viewSize.height;
  if (auto* text = std::get_if<std::string>(&cfg_.info)) {
    // The text wraps 40 units narrower than the panel, leaving 20 on each side. With its anchor at
    // the top left, the text starts 130 below the panel's top edge and runs down.
    auto label = engine::Label::createWithSystemFont(*text, 28.f, {w - 40.f, h});
    if (cfg_.infoColor) label->setTextColor({cfg_.infoColor->r, cfg_.infoColor->g, cfg_.infoColor->b, 255});
    label->setName("warningInfo");
    label->setAnchorPoint({0.f, 1.f});
    label->setPosition(20.f, h - 130.f);
    // Order 3 puts the message above the frame, title and close button. A null node passes the
    // check for an empty message, but the branch below then adds nothing.
    panel_->addChild(label, 3);
  } else if (auto* node = std::get_if<std::shared_ptr<engine::Node>>(&cfg_.info); node && *node) {
    (*node)->setPosition(w / 2.f, h / 2.f);
    panel_->addChild(*node, 3);
  }

  const std::size_t n = cfg_.btns.size();
  const float bw = cfg_.btnSize.width;
  // Splits the leftover width evenly on both sides. With the defaults, (480 - 2 x 150 - 15) / 2
  // gives 82.5, so the buttons centre at 157.5 and 322.5, evenly about 240. The test on n avoids
  // wrapping the unsigned n - 1 when there are no buttons.
  const float margin = (w - static_cast<float>(n) * bw - static_cast<float>(n > 0 ? n - 1 : 0) * cfg_.btngaps) / 2.f;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string bg = k < cfg_.btnImg.size() && !cfg_.btnImg[k].empty() ? cfg_.btnImg[k] : kDefaultBtnImg;
    auto button = engine::ui::Button::create(bg);
    button->setScale9Enabled(true);
    button->setContentSize(cfg_.btnSize);
    button->setName("warningBtn" + std::to_string(k + 1));
    button->setPosition(margin + static_cast<float>(k) * (bw + cfg_.btngaps) + bw / 2.f, 40.f);
    auto caption = engine::Sprite::create(cfg_.btns[k]);
    caption->setPosition(cfg_.btnSize.width / 2.f, cfg_.btnSize.height / 2.f);
    if (k < cfg_.scales.size() && cfg_.scales[k]) caption->setScale(*cfg_.scales[k]);
    button->addChild(caption);
    std::function<void()> fun = k < cfg_.funs->size() ? (*cfg_.funs)[k] : nullptr;
    // The callback is captured by value, and hold keeps the dialog alive even if the callback
    // releases it, so closeSelf still has an object to work on.
    ButtonEffect.addClickEffect(button, [this, fun] {
      auto hold = shared_from_this();
      if (fun) fun();
      closeSelf();
    });
    panel_->addChild(button, 3);
  }
  return std::static_pointer_cast<VQWarningTip>(shared_from_this());
}

void VQWarningTip::onCleanup() {
  // panel_ is set only after the folder was added, so a dialog that setInfo refused removes
  // nothing.
  if (panel_) GlobalClient.removeCorePathFromSearch();
}

ENGINE_MODULE("core.view.tip.VQWarningTip", []() -> std::any {
  return static_cast<std::shared_ptr<VQWarningTip> (*)()>(&VQWarningTip::create);
});

}  // namespace core
