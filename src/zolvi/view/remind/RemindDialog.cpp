/*
 * Shows the reminder and makes sure the rest pause ends exactly once, whichever way the dialog
 * goes. close, onCleanup and the destructor all lead to endPause, where ended_ lets only the first
 * call through to set the ZolviTemp flags. shown_ keeps the two fallback routes quiet for a dialog
 * that was created but never entered the screen.
 */
#include "zolvi/view/remind/RemindDialog.h"

#include <any>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/view/components/DialogParts.h"

namespace zolvi {

std::string RemindDialog::textFor(int minutes) {
  return "已经游戏" + std::to_string(minutes) + "分钟了" + ",注意休息哦!";
}

bool RemindDialog::init(int minutes) {
  if (!VQTipNode::init()) return false;
  minutes_ = minutes;
  engine::print("RemindDialog: {} minutes", minutes);
  const engine::Size win = engine::director().getWinSize();
  frame_ = engine::Scale9Sprite::create("img/UI0_frameBG1.png", {40.f, 30.f, 20.f, 20.f});
  frame_->setPreferredSize({win.width / 2.f - 20.f, 0.4f * win.height});
  frame_->setPosition(win.width / 2.f, win.height * 2.f / 3.f);
  frame_->setName("remindFrame");
  addChild(frame_);
  const engine::Size fs = frame_->getContentSize();

  auto title = engine::Sprite::create("img/UI2_titlecharacter.png");
  title->setAnchorPoint({0.5f, 1.f});
  title->setPosition(fs.width / 2.f, fs.height * 0.91f);
  frame_->addChild(title);

  // Locks the dialog only while a press is handled, so the button does not own the dialog it
  // belongs to.
  auto self = [this] { return std::static_pointer_cast<RemindDialog>(shared_from_this()); };
  auto back = dialogparts::pushButton("img/UI2_frame_backbutton.png", "remindBack", [self] { self()->close(); });
  back->setPosition(fs.width * 0.1f, fs.height * 0.85f);
  frame_->addChild(back, 10);

  auto text = engine::Label::createWithSystemFont(textFor(minutes), 30.f);
  text->setTextColor({255, 0, 0, 255});
  text->setAnchorPoint({0.5f, 0.5f});
  text->setPosition(fs.width / 2.f, fs.height / 2.f);
  text->setName("remindText");
  frame_->addChild(text);
  return true;
}

RemindDialog::~RemindDialog() {
  // Let go of without ever being cleaned up (taken off without cleanup and dropped).
  if (shown_) endPause(false);
}

// shown_ is never reset, so a dialog that has once been on screen still owes the end of the pause.
void RemindDialog::onEnter() {
  VQTipNode::onEnter();
  shown_ = true;
}

// Tied to cleanup and not to leaving the scene, so taking the dialog off without cleanup does not
// end the pause yet.
void RemindDialog::onCleanup() {
  VQTipNode::onCleanup();
  if (shown_) endPause(false);
}

void RemindDialog::endPause(bool byButton) {
  if (ended_) return;
  ended_ = true;
  // Only the fallback routes are logged as errors; the flags below are set in either case.
  if (!byButton) engine::printError("RemindDialog: the rest reminder left the screen without being closed; play goes on");
  ZolviTemp.allRamind = true;
  ZolviTemp.isTimePause = false;
}

void RemindDialog::close() {
  // Must run before the removal: the cleanup that follows then finds ended_ set and logs no error.
  endPause(true);
  // The parent may hold the last reference, so this one keeps the dialog alive until close
  // returns.
  auto hold = shared_from_this();
  removeFromParent(true);
}

ENGINE_MODULE(RemindDialog::kModule, []() -> std::any {
  return RemindDialog::DialogMaker([](int minutes) -> std::shared_ptr<core::VQTipNode> {
    return RemindDialog::create(minutes);
  });
});

}  // namespace zolvi
