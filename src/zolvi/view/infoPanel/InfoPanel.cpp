/*
 * Fills one panel from the player's record: count boxes and flower strips on the left, and on the
 * right tabs that switch between notebooks. Counts go through countsOf, rateOf and flowerCount and
 * end as flower sprites inside init, while each tab press goes to setPage. Kinds are numbered from
 * 1 throughout, so slot 0 of every per-kind array is a filler and shown_ at 0 means no notebook is
 * shown yet. setPage alone changes shown_, plates_ and built_ after construction, which keeps the
 * highlighted tab and the visible notebook in step.
 */
#include "zolvi/view/infoPanel/InfoPanel.h"

#include <any>
#include <cmath>

#include "core/components/NumNode.h"
#include "engine/app/Director.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/view/components/DialogParts.h"
#include "zolvi/view/wrongQuestion/QuestionPlate.h"

namespace zolvi {

namespace {

// Indexed by kind; the order must match the cases of countsOf, or a label would stand beside
// another kind's flowers.
const char* const kLabels[InfoPanel::kKinds + 1] = {
    "",
    "img/UI0_character_6a.png",
    "img/UI0_character_6b.png",
    "img/UI0_character_6c.png",
    "img/UI0_character_6d.png",
    "img/UI0_character_6e.png",
    "img/UI0_character_6f.png",
    "img/UI0_character_6g.png",
};

// The unselected picture carries an extra b: kind 3 gives img/UIwrong_title3.png when selected and
// img/UIwrong_title3b.png otherwise.
std::string tabImage(int kind, bool selected) {
  return "img/UIwrong_title" + std::to_string(kind) + (selected ? ".png" : "b.png");
}

// A count box: the frame image, a title, the number and its unit.
void countBox(engine::Node* frame, float w, float h, float centreY, const char* title, int value, const char* name) {
  auto box = engine::Scale9Sprite::create("img/UI0_frameBG1.png");
  box->setPreferredSize({w / 2.f - 40.f, h / 4.f - 50.f});
  box->setPosition(w * 5.f / 16.f - 40.f, centreY);
  box->setName(name);
  frame->addChild(box);

  auto titleImage = engine::Sprite::create(title);
  titleImage->setPosition(w * 7.f / 64.f, (h / 4.f - 30.f) * 2.f / 3.f);
  box->addChild(titleImage);

  auto number = core::NumNode::create();
  core::NumNode::Cfg cfg;
  cfg.nums = value;
  cfg.type = core::NumNode::type::BlackF;
  cfg.height = 60.f;
  number->setInfo(cfg);
  number->setPosition(w / 2.f - 270.f, 45.f);
  number->setScale(0.85f);
  number->setName("figure");
  box->addChild(number);

  auto unit = engine::Sprite::create("img/UI3_character2b.png");
  unit->setPosition(w / 2.f - 80.f, 30.f);
  // The unit picture is stretched to a width derived from the frame: for w = 1013.76 that is
  // (316.8 - 50) / 2.2 - 10, about 111. The check avoids a division by zero when the picture has
  // no width.
  const float ownWidth = unit->getContentSize().width;
  if (ownWidth > 0.f) unit->setScaleX(((w * 5.f / 16.f - 50.f) / 2.2f - 10.f) / ownWidth);
  box->addChild(unit);
}

}  // namespace

// Returning early without right answers also keeps 0 / 0 out of the division below. A negative
// wrong count is taken as 0.
int InfoPanel::rateOf(int right, int wrong) {
  if (right <= 0) return 0;
  // Summed as long long, since two large int counts could overflow.
  const long long all = static_cast<long long>(right) + (wrong > 0 ? wrong : 0);
  // Rounded down, so 2 right and 1 wrong give 66, and 199 right and 1 wrong give 99: a single
  // wrong answer is enough to lose the 100 that earns the fifth flower.
  return static_cast<int>(std::floor(static_cast<double>(right) / static_cast<double>(all) * 100.0));
}

// Tested from the top down, so the first threshold reached decides: 89 gives 3. A kind never
// answered has rate 0 and still gets one flower.
int InfoPanel::flowerCount(int rate) {
  if (rate >= 100) return 5;
  if (rate >= 90) return 4;
  if (rate >= 80) return 3;
  if (rate >= 70) return 2;
  return 1;
}

std::pair<int, int> InfoPanel::countsOf(int kind) {
  switch (kind) {
    case 1: return {ZVPlayer.AddRightNum, ZVPlayer.AddErrorNum};
    case 2: return {ZVPlayer.ReduceRightNum, ZVPlayer.ReduceErrorNum};
    case 3: return {ZVPlayer.MultiplyRightNum, ZVPlayer.MultiplyErrorNum};
    case 4: return {ZVPlayer.ExceptRightNum, ZVPlayer.ExceptErrorNum};
    case 5: return {ZVPlayer.AddSubRightRightNum, ZVPlayer.AddSubErrorNum};
    case 6: return {ZVPlayer.MulDivRightNum, ZVPlayer.MulDivErrorNum};
    case 7: return {ZVPlayer.AddSubMulDivRightNum, ZVPlayer.AddSubMulDivErrorNum};
    default: return {0, 0};
  }
}

bool InfoPanel::init() {
  if (!VQTipNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  frame_ = engine::Scale9Sprite::create("img/UI2_frameBG.png", {90.f, 90.f, 10.f, 10.f});
  frame_->setPreferredSize({1013.76f, win.height * 0.88f});
  frame_->setPosition(win.width / 2.f, win.height / 2.f);
  frame_->setName("infoFrame");
  addChild(frame_);
  dialogparts::fitOnScreen(*frame_, win);
  // Children are placed in the frame's own coordinates, so the positions below derive from its
  // content size and not from the window's.
  const float w = frame_->getContentSize().width, h = frame_->getContentSize().height;

  // The buttons hold only a plain this, because a stored shared pointer would make the panel and
  // its own buttons keep each other alive. The shared pointer made on each press keeps the panel
  // alive until its handler has returned, even when that handler closes it.
  auto self = [this] { return std::static_pointer_cast<InfoPanel>(shared_from_this()); };
  auto close = dialogparts::pushButton("img/UI0_frameBG1_cloB.png", "closeButton", [self] { self()->closeSelf(); }, 0.8f);
  close->setPosition(w - 50.f, h - 40.f);
  frame_->addChild(close, 10);

  countBox(frame_.get(), w, h, h * 14.f / 16.f, "img/UI0_character_1.png", ZVPlayer.HighrqNum, "bestBox");
  countBox(frame_.get(), w, h, h * 10.f / 16.f + 50.f, "img/UI0_character_1b.png", ZVPlayer.AllGetNum, "metBox");

  auto accuracy = engine::Scale9Sprite::create("img/UI_framebutton_yellow.png");
  accuracy->setPreferredSize({w / 2.f - 40.f, h / 2.f + 70.f});
  accuracy->setPosition(w * 5.f / 16.f - 40.f, h * 4.f / 16.f + 40.f);
  accuracy->setName("accuracyBox");
  frame_->addChild(accuracy);
  for (int r = 1; r <= kKinds; ++r) {
    // Rows run downwards, h / 8 - 30 apart, with row 7 at h / 16. For h = 640, row 1 stands at 520
    // - 180 = 340, row 2 at 290 and row 7 at 40.
    const float y = h * static_cast<float>(15 - 2 * r) / 16.f - 30.f * static_cast<float>(7 - r);
    auto label = engine::Sprite::create(kLabels[r]);
    label->setPosition(w / 8.f, y);
    accuracy->addChild(label);
    auto strip = engine::Scale9Sprite::create("img/UI0_chooseBG.png");
    strip->setPreferredSize({(w / 2.f - 40.f) / 2.2f, h / 12.f - 10.f});
    strip->setPosition(w * 3.f / 8.f - 40.f, y);
    strip->setName("flowers" + std::to_string(r));
    accuracy->addChild(strip);
    const auto [right, wrong] = countsOf(r);
    probability(rateOf(right, wrong), strip.get());
  }

  // Fractions of the frame width. Kinds 1 to 4 form the upper row; kinds 5 to 7 start again at
  // 0.6, 50 units lower.
  const float tabX[kKinds + 1] = {0, 0.6f, 0.7f, 0.8f, 0.9f, 0.6f, 0.7f, 0.85f};
  for (int k = 1; k <= kKinds; ++k) {
    auto tab = dialogparts::pushButton(tabImage(k, k == 1), "tab" + std::to_string(k), [self, k] { self()->setPage(k); }, 0.8f);
    tab->setPosition(tabX[k] * w - 20.f, k <= 4 ? 0.9f * h : 0.9f * h - 50.f);
    frame_->addChild(tab);
    tabs_[k] = tab;
  }

  auto hint = engine::Label::createWithSystemFont("这些就是你最近答错的题哟！", 28.f);
  hint->setTextColor({0, 0, 0, 255});
  hint->setAnchorPoint({0.5f, 0.5f});
  hint->setPosition(0.75f * w - 15.f, 0.75f * h - 10.f);
  hint->setName("notebookHint");
  frame_->addChild(hint);

  // Has to come after the tab loop, because setPage changes the picture of tabs_[1]. It also
  // builds the first notebook, so one is ready when the panel appears.
  setPage(1);
  return true;
}

// Without a strip it only answers the count. Flowers are added without removing earlier ones, so
// each strip should be passed once.
int InfoPanel::probability(int rate, engine::Node* strip) {
  const int count = flowerCount(rate);
  if (!strip) return count;
  for (int i = 1; i <= count; ++i) {
    auto flower = engine::Sprite::create("img/UI_redflower.png");
    const engine::Size own = flower->getContentSize();
    if (own.width > 0.f && own.height > 0.f) {
      // Height shrinks to 75 percent, width to 75 percent less 10 units: a picture 40 wide ends 20
      // wide, a factor of 0.5. Pictures without a size keep their scale, as the division needs a
      // width.
      flower->setScale((0.75f * own.width - 10.f) / own.width, 0.75f);
    }
    // Flowers stand 30 units apart from x = 25, so the third is at 85.
    flower->setPosition(static_cast<float>(i - 1) * 30.f + 25.f, 25.f);
    flower->setName("flower");
    strip->addChild(flower, 10);
  }
  return count;
}

// Kinds outside 1 to 7 are ignored, which also protects the array accesses below.
void InfoPanel::setPage(int kind) {
  if (kind < 1 || kind > kKinds) return;
  // A notebook is made once and afterwards only hidden and shown, so returning to a tab does not
  // build it again.
  if (!plates_[kind]) {
    auto plate = QuestionPlate::create(kind);
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(0.3f * frame_->getContentSize().width, 0.4f * frame_->getContentSize().height);
    plate->setName("plate" + std::to_string(kind));
    frame_->addChild(plate);
    plates_[kind] = plate;
    ++built_;
  }
  // Choosing the shown tab again changes nothing.
  if (kind == shown_) return;
  // On the first call nothing is shown, and tabs_[0] holds no button to reset.
  if (shown_ != 0) {
    tabs_[shown_]->loadTextureNormal(tabImage(shown_, false));
    if (plates_[shown_]) plates_[shown_]->setVisible(false);
  }
  plates_[kind]->setVisible(true);
  tabs_[kind]->loadTextureNormal(tabImage(kind, true));
  shown_ = kind;
}

// Also null for a valid kind whose tab has not been chosen yet.
QuestionPlate* InfoPanel::plate(int kind) const {
  return kind >= 1 && kind <= kKinds ? plates_[kind].get() : nullptr;
}

engine::ui::Button* InfoPanel::tab(int kind) const {
  return kind >= 1 && kind <= kKinds ? tabs_[kind].get() : nullptr;
}

// The maker is wrapped in WindowMaker explicitly, since std::any gives a value back only under its
// exact type and a bare lambda would not match.
ENGINE_MODULE("zolvi.view.infoPanel.InfoPanel", []() -> std::any {
  return InfoPanel::WindowMaker([]() -> std::shared_ptr<core::VQTipNode> { return InfoPanel::create(); });
});

}  // namespace zolvi
