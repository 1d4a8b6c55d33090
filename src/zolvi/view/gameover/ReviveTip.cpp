/*
 * Builds the revive offer in init, with the question laid over the frame, and leaves the outcome
 * to the callbacks that setInfo stores. The buttons look those callbacks up only when clicked, so
 * they can be wired before setInfo has run.
 */
#include "zolvi/view/gameover/ReviveTip.h"

#include <algorithm>

#include "core/view/RichLabel.h"
#include "engine/app/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "zolvi/view/components/DialogParts.h"

namespace zolvi {

const char* ReviveTip::questionText() {
  return R"([{"text":"是否需要花费 ","color":"98765a"},)"
         R"({"text":"噢","image":"img/UI0c1_itemicon3.png","type":1},)"
         R"({"text":" x1","color":"FF0000"},)"
         R"({"text":", 复活后继续游戏?","color":"98765a"}])";
}

bool ReviveTip::init() {
  if (!VQTipNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  const engine::Size size{520.f, 360.f};
  auto frame = engine::Scale9Sprite::create("img/UI2_frameBG.png", {90.f, 80.f, 10.f, 10.f});
  frame->setPreferredSize(size);
  frame->setPosition(win.width / 2.f, win.height / 2.f);
  frame->setName("reviveFrame");
  addChild(frame);

  auto title = engine::Sprite::create("img/UI2_titlecharacter.png");
  title->setPosition(size.width / 2.f, size.height - 50.f);
  frame->addChild(title);

  // The shared pointer is taken at each click and lives until the handler returns, so the dialog
  // outlasts its own closing. Holding one in the button instead would make a cycle that keeps the
  // dialog alive.
  auto self = [this] { return std::static_pointer_cast<ReviveTip>(shared_from_this()); };
  const engine::Size buttonSize{200.f, 90.f};
  auto ok = dialogparts::frameButton("img/UI_framebutton_red.png", {}, buttonSize, "img/UI2_buttoncharacter1.png",
                                     "okButton", [self] { self()->onOk(); });
  // The left button spans 40 to 240 and the right one 280 to 480 of the 520 units, so both margins
  // and the gap are 40.
  ok->setPosition(40.f + buttonSize.width / 2.f, 30.f + buttonSize.height / 2.f);
  frame->addChild(ok);
  auto cancel = dialogparts::frameButton("img/UI_framebutton_yellow.png", {}, buttonSize,
                                         "img/UI2_buttoncharacter2.png", "cancelButton", [self] { self()->onCancel(); });
  cancel->setPosition(size.width - 40.f - buttonSize.width / 2.f, 30.f + buttonSize.height / 2.f);
  frame->addChild(cancel);

  core::RichLabel::Param param;
  param.str = questionText();
  param.fontSize = 30.f;
  // Rows as wide as the frame would leave "戏?" alone on the second row, 30 units past the frame's
  // right edge; rows of kRowWidth break after the comma, and the two rows stand centred in the frame.
  param.rowWidth = kRowWidth;
  auto question = core::RichLabel::create(param);
  question->setName("reviveQuestion");
  // The width in use is the right edge of the piece that reaches furthest, since a row may break
  // well before rowWidth.
  float widest = 0.f;
  for (const auto& piece : question->getChildren()) widest = std::max(widest, piece->getBoundingBox().maxX());
  // A widest row of 330 starts at (520 - 330) / 2 = 95. With no pieces, or a row as wide as the
  // frame, the text starts 30 units in.
  const float left = widest > 0.f && widest < size.width ? (size.width - widest) / 2.f : 30.f;
  // The question is a child of the dialog, not of the frame, so the frame's left edge is added in
  // window units.
  question->setPosition(win.width / 2.f - size.width / 2.f + left, win.height / 2.f + 60.f);
  addChild(question);
  return true;
}

std::shared_ptr<core::VQTipNode> ReviveTip::setInfo(const core::TipCfg& cfg) {
  cfg_ = cfg;
  return VQTipNode::setInfo(cfg);
}

void ReviveTip::onOk() {
  // The callback is copied before the call, so it stays whole even if it leads to a new setInfo.
  // It runs before the dialog closes; an unset one is skipped and the dialog still closes.
  if (auto fn = cfg_.okFun) fn();
  closeSelf();
}

void ReviveTip::onCancel() {
  if (auto fn = cfg_.cancelFun) fn();
  closeSelf();
}

}  // namespace zolvi
