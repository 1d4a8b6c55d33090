/*
 * Builds a framed question that adds two random digits and lets the player answer in a text field.
 * init lays everything out and draws the digits, setInfo stores the callbacks, and the two buttons
 * lead to onOk and onCloseClicked. Both handlers run their callback first and then take the gate
 * off its parent. The resource search path is extended in init and given back in onCleanup, so the
 * two have to stay paired.
 */
#include "core/view/ChildLockView.h"

#include <any>
#include <cctype>

#include "core/effect/ButtonEffect.h"
#include "core/global/GlobalClient.h"
#include "core/manager/MusicManager.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace core {

namespace {
constexpr float kFrameW = 560.f, kFrameH = 402.f;
constexpr engine::Color4B kRed{221, 48, 48, 255};
constexpr engine::Color4B kDarkGrey{50, 50, 50, 255};
}  // namespace

const char* ChildLockView::numeral(int digit) {
  static const char* const kNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  return digit >= 0 && digit <= 9 ? kNumerals[digit] : "";
}

std::optional<long long> ChildLockView::parseEntry(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // Eighteen digits always fit; longer entries are no sum of two digits anyway.
  if (b == e || e - b > 18) return std::nullopt;
  // Only digits get this far, so a sign or an inner space yields nothing, while leading zeros are
  // accepted: "07" reads as 7.
  long long value = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool ChildLockView::init() {
  if (!VQTipNode::init()) return false;
  // Comes before the sound and images below, which are asked for by bare file name.
  GlobalClient.addCorePath("coreres");
  GlobalClient.addCorePathToSearch();
  musicManager.playEffect("dialogue_kidlock.mp3", false);

  const engine::Size win = engine::director().getWinSize();
  auto frame = engine::Scale9Sprite::create("orvelanelogin2_framebg.png", engine::Rect(60, 100, 10, 10));
  frame->setName("childLockFrame");
  frame->setPreferredSize({kFrameW, kFrameH});
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(win.width / 2.f, win.height / 2.f);
  addChild(frame);

  auto hello = engine::Sprite::create("orvelanelogin2_hello.png");
  hello->setPosition(kFrameW / 2.f, kFrameH - 40.f);
  frame->addChild(hello);

  auto close = engine::ui::Button::create("orvelanelogin2_frameclose.png");
  close->setName("childLockClose");
  close->setPosition(kFrameW - 60.f, kFrameH - 44.f);
  // The lambda captures a bare this, because the button sits below the gate in the tree and an
  // owning pointer here could keep the gate alive through its own child.
  ButtonEffect.addClickEffect(close, [this] { onCloseClicked(); });
  frame->addChild(close, 2);

  auto prompt = engine::Label::createWithSystemFont("请输入计算的数字结果 :", 40.f);
  prompt->setName("childLockPrompt");
  prompt->setTextColor(kDarkGrey);
  prompt->setAnchorPoint({0.5f, 0.5f});
  prompt->setPosition(kFrameW / 2.f, 280.f);
  frame->addChild(prompt);

  // Drawn before the labels, which take their text from these fields; onOk checks the answer
  // against the same two values.
  a_ = engine::random().range(0, 9);
  b_ = engine::random().range(0, 9);

  // The question line: numeral, "加", numeral, then the entry box, centred on the frame.
  constexpr float kFieldW = 212.f, kFieldH = 90.f, kGap = 16.f, kLineY = 185.f;
  std::shared_ptr<engine::Label> parts[3] = {
      engine::Label::createWithSystemFont(numeral(a_), 80.f),
      engine::Label::createWithSystemFont("加", 80.f),
      engine::Label::createWithSystemFont(numeral(b_), 80.f),
  };
  // Adds up the whole line so it can be centred. If each label were 80 wide, the line would be 212
  // + 3 * 96 = 500 and start at x = (560 - 500) / 2 = 30.
  float lineW = kFieldW;
  for (auto& p : parts) lineW += p->getContentSize().width + kGap;
  float x = (kFrameW - lineW) / 2.f;
  const char* names[3] = {"childLockA", "childLockPlus", "childLockB"};
  for (int i = 0; i < 3; ++i) {
    parts[i]->setName(names[i]);
    parts[i]->setTextColor(kRed);
    // Anchored at the left edge, so x can simply advance by width plus gap; the entry box takes
    // the x left after the last label.
    parts[i]->setAnchorPoint({0.f, 0.5f});
    parts[i]->setPosition(x, kLineY);
    frame->addChild(parts[i]);
    x += parts[i]->getContentSize().width + kGap;
  }

  field_ = engine::ui::TextField::create("", "", 100.f);
  field_->setName("childLockField");
  field_->setBackground("map_buttomchatframe.png");
  field_->setContentSize({kFieldW, kFieldH});
  field_->setTextColor(kRed);
  field_->setTextHorizontalAlignment(engine::Label::HAlign::Center);
  field_->setAnchorPoint({0.f, 0.5f});
  field_->setPosition(x, kLineY);
  frame->addChild(field_, 1);

  auto ok = engine::ui::Button::create("ui00_all_buttonA2.png");
  ok->setName("childLockOk");
  ok->setScale9Enabled(true);
  ok->setContentSize({270.f, 76.f});
  ok->setPosition(kFrameW / 2.f, 70.f);
  auto caption = engine::Sprite::create("ui_title_buttonD3.png");
  // Half of the button's 270 by 76, which centres the caption.
  caption->setPosition(135.f, 38.f);
  ok->addChild(caption);
  ButtonEffect.addClickEffect(ok, [this] { onOk(); });
  frame->addChild(ok, 2);
  return true;
}

std::shared_ptr<VQTipNode> ChildLockView::setInfo(const TipCfg& cfg) {
  cfg_ = cfg;
  // shared_from_this needs the gate to be owned by a shared_ptr already, so call this on a gate
  // obtained from create.
  return std::static_pointer_cast<VQTipNode>(shared_from_this());
}

void ChildLockView::onOk() {
  const auto entry = parseEntry(field_ ? field_->getString() : std::string());
  // An empty or unreadable entry ends here too. With 7 and 5 on screen, "12" passes, and so does
  // "012".
  if (!entry || *entry != a_ + b_) return;
  // Keeps the gate alive to the end of the method, since the callback or the removal may drop the
  // last other reference.
  auto hold = shared_from_this();
  // Runs a copy, so the function stays valid even if the callback replaces cfg_ through setInfo.
  if (auto fn = cfg_.okFun) fn();
  removeFromParent(true);
}

void ChildLockView::onCloseClicked() {
  auto hold = shared_from_this();
  // The same order and the same protection as in onOk: the callback runs while the gate is still
  // held.
  if (auto fn = cfg_.cancelFun) fn();
  removeFromParent(true);
}

void ChildLockView::onCleanup() { GlobalClient.removeCorePathFromSearch(); }

// The cast fixes the exact type stored in the std::any; std::any_cast must name this same function
// pointer type to get it back.
ENGINE_MODULE("core.view.ChildLockView", []() -> std::any {
  return static_cast<std::shared_ptr<ChildLockView> (*)()>(&ChildLockView::create);
});

}  // namespace core
