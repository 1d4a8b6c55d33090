/*
 * Lays a result panel out by shares of the window and of its own frame, so nothing in it has a
 * fixed place. A subclass's init calls this class's init, then buildFrame, then addButton for each
 * button. That order is needed because addButton measures and fills frame_, which is null until
 * buildFrame has set it.
 */
#include "zolvi/view/boss/BossResult.h"

#include "engine/app/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "zolvi/view/components/DialogParts.h"

namespace zolvi {

bool BossResult::init() { return VQTipNode::init(); }

void BossResult::buildFrame(const std::string& text, const std::string& picture) {
  const engine::Size win = engine::director().getWinSize();
  frame_ = engine::Scale9Sprite::create("img/UI0_frameBG1.png");
  frame_->setPreferredSize({win.width * 0.6f, win.height * 0.6f});
  frame_->setPosition(win.width / 2.f, win.height / 2.f);
  frame_->setName("resultFrame");
  addChild(frame_);

  // Children are placed in the frame's own units, so their shares are taken from its size and not
  // from the window's.
  const engine::Size size = frame_->getContentSize();
  auto label = engine::Label::createWithSystemFont(text, 40.f);
  label->setTextColor({0, 0, 0, 255});
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(size.width / 2.f, size.height * 0.8f);
  label->setName("resultText");
  frame_->addChild(label);

  // Halfway between the text (at 0.8) and the buttons' tops (at 0.35).
  if (auto image = engine::Sprite::create(picture)) {
    image->setPosition(size.width / 2.f, size.height * 0.575f);
    image->setName("resultPicture");
    frame_->addChild(image);
  }
}

std::shared_ptr<engine::ui::Button> BossResult::addButton(const std::string& name, float widthShare, float xShare,
                                                          const std::string& caption, std::function<void()> onClick) {
  const engine::Size size = frame_->getContentSize();
  // Two buttons of share 0.4 at 0.25 and 0.75, as Success has them, cover 0.05 to 0.45 and 0.55 to
  // 0.95 of the width.
  auto button = dialogparts::frameButton("img/UI0_frameBG2.png", {}, {size.width * widthShare, size.height * 0.2f},
                                         caption, name, std::move(onClick));
  // Centred at 0.25 and 0.2 high, the button tops out at 0.35; the picture's 0.575 in buildFrame
  // is worked from that.
  button->setPosition(size.width * xShare, size.height / 4.f);
  frame_->addChild(button);
  return button;
}

void BossResult::goToScene(const std::string& module) { dialogparts::replaceSceneWith(module); }

}  // namespace zolvi
