/*
 * Shows a text card above a touch-catching layer and takes it through growing, waiting and flying
 * away. The timing runs as actions on the card: the sequence started in init calls close, whose
 * flight ends in finish. A touch joins the same chain early, at close. finish does its work once,
 * guarded by finished_, and takes back the search path added in init.
 */
#include "core/view/tip/VQFloatTip.h"

#include <any>

#include "core/global/CoreMesgType.h"
#include "core/global/GlobalClient.h"
#include "core/manager/MessageManager.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace core {

namespace {
constexpr float kFrameW = 566.f, kFrameH = 356.f;
}

bool VQFloatTip::init(const std::string& info) {
  if (!engine::Node::init()) return false;
  info_ = info;
  GlobalClient.addCorePath("coreres");
  GlobalClient.addCorePathToSearch();

  const engine::Size win = engine::director().getWinSize();

  // A clear layer over everything beneath: any touch sends the tip away.
  auto cover = engine::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
  cover->setName("floatTipCover");
  auto touch = engine::TouchListener::create();
  touch->setSwallowTouches(true);
  touch->onTouchBegan = [this](const engine::Touch&) {
    // Keeps the tip alive until the handler returns, whatever close sets off.
    auto hold = shared_from_this();
    close();
    return true;
  };
  cover->addTouchListener(touch);
  addChild(cover);

  frame_ = engine::Scale9Sprite::create("ui00_all_promptB.png", engine::Rect(40, 54, 40, 2));
  frame_->setName("floatTipFrame");
  frame_->setPreferredSize({kFrameW, kFrameH});
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition(win.width / 2.f, win.height / 2.f);
  addChild(frame_);

  auto badge = engine::Sprite::create("ui00_all_promptB1.png");
  badge->setPosition(283.f, 268.f);
  frame_->addChild(badge);

  // The card is 566 wide, so x = 283 is its middle. The 500 by 200 text box centred there spans x
  // from 33 to 533, and its top-aligned text starts at y = 198 and grows downwards.
  auto text = engine::Label::createWithSystemFont(info_, 30.f, {500.f, 200.f}, engine::Label::HAlign::Center,
                                                  engine::Label::VAlign::Top);
  text->setName("floatTipText");
  text->setTextColor({120, 120, 120, 255});
  text->setAnchorPoint({0.5f, 0.5f});
  text->setPosition(283.f, 98.f);
  frame_->addChild(text);

  frame_->setScale(0.2f);
  frame_->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 1.f),
                                             engine::DelayTime::create(kHoldSeconds),
                                             engine::CallFunc::create([this] { close(); })));
  return true;
}

void VQFloatTip::close() {
  if (finished_ || !frame_) return;
  // Dropping the running actions first leaves no second close or finish pending from the opening
  // sequence or an earlier flight. A card touched while growing flies off at the size it has
  // reached.
  frame_->stopAllActions();
  frame_->runAction(engine::Sequence::create(engine::MoveBy::create(kFlySeconds, {0.f, kFlyDistance}),
                                             engine::CallFunc::create([this] { finish(); })));
}

void VQFloatTip::finish() {
  if (finished_) return;
  finished_ = true;
  // Leaving the parent may release the last owner, so this reference keeps the tip alive to the
  // end. The message goes last, when the tip is already detached and its search path given back.
  auto hold = shared_from_this();
  GlobalClient.removeCorePathFromSearch();
  removeFromParent(true);
  message.sendMessage(MsgPayload(CoreMesgType::closeCoreVQFloatTip));
}

ENGINE_MODULE("core.view.tip.VQFloatTip", []() -> std::any {
  return static_cast<std::shared_ptr<VQFloatTip> (*)(const std::string&)>(&VQFloatTip::create);
});

}  // namespace core
