/*
 * Fills a loaded layout with the run's right answers, the stored best, the total and the
 * percentage, then raises the best if this run beat it. The run's data comes from ZolviTemp and
 * the best from ZVPlayer, and they are read once, in init, so they must be set before the dialog
 * is created. With no wrong answers the list button is hidden, and a picture and a button to
 * another scene are added.
 */
#include "zolvi/view/gameover/ScoreView.h"

#include "core/components/NumNode.h"
#include "core/effect/ButtonEffect.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/view/components/DialogParts.h"

namespace zolvi {

namespace {

const engine::Color3B kFigureColour{114, 150, 28};

// Hands the drawn width back through `width`, 0 when there is none, so callers can align the
// figure. The colour is set only along with a height; without one the figure keeps the node's
// defaults.
std::shared_ptr<core::NumNode> figure(long long value, int style, std::optional<float> height, float& width) {
  auto node = core::NumNode::create();
  core::NumNode::Cfg cfg;
  cfg.nums = value;
  cfg.type = style;
  cfg.height = height;
  if (height) cfg.color = kFigureColour;
  width = node->setInfo(cfg).value_or(0.f);
  return node;
}

// Puts a figure with its right end 20 units left of a layout image's left edge, at its height.
void beforeImage(engine::ui::Widget* layout, const char* image, long long value) {
  engine::ui::Widget* anchor = engine::ui::LayoutReader::seekWidgetByName(layout, image);
  if (!anchor) {
    engine::printError("ScoreView: the layout has no {}", image);
    return;
  }
  float width = 0.f;
  auto node = figure(value, core::NumNode::type::Normal, 30.f, width);
  const engine::Rect box = anchor->getBoundingBox();
  // The figure's own width is subtracted so that its right end stays put however many digits it
  // has: an image edge at 300 and a width of 50 give x = 230, ending at 280.
  node->setPosition(box.minX() - 20.f - width, anchor->getPositionY());
  node->setName(std::string("figureBefore") + image);
  layout->addChild(node, 5);
}

}  // namespace

// An empty run counts as 100. The fraction is cut, not rounded: 7 of 9 gives 77. The product is
// formed in 64 bits so that a large count does not overflow before the division.
int ScoreView::percentOf(int right, int total) {
  if (total <= 0) return 100;
  if (right <= 0) return 0;
  return static_cast<int>(static_cast<long long>(right) * 100 / total);
}

bool ScoreView::init() {
  if (!VQTipNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  layout_ = engine::ui::LayoutReader::load(kLayout);
  if (!layout_) {
    engine::printError("ScoreView: no layout {}", kLayout);
    // Init still succeeds without the layout, so the dialog exists but stays without figures and
    // buttons.
    return true;
  }
  const engine::Size size = layout_->getContentSize();
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->setPosition(win.width / 2.f, win.height / 2.f);
  addChild(layout_);

  // The list of right answers may be absent, which counts as none.
  const int right = static_cast<int>(ZolviTemp.rightq ? ZolviTemp.rightq->size() : 0);
  const int total = ZolviTemp.totalN;

  float width = 0.f;
  auto rightNode = figure(right, core::NumNode::type::BlackF, std::nullopt, width);
  // Moved left by half its width to centre it; the best figure below starts at the centre line
  // instead.
  rightNode->setPosition(win.width / 2.f - width / 2.f, size.height - 120.f);
  rightNode->setName("rightFigure");
  addChild(rightNode, 5);

  auto best = figure(ZVPlayer.HighrqNum, core::NumNode::type::Normal, 30.f, width);
  best->setPosition(win.width / 2.f, size.height - 240.f);
  best->setName("bestFigure");
  addChild(best, 5);

  beforeImage(layout_.get(), "Image_8", total);
  beforeImage(layout_.get(), "Image_9", percentOf(right, total));

  // Has to come after the best figure is built, so the dialog shows the mark to beat: with 12
  // right and a best of 10 it shows 10, then stores 12.
  if (right > ZVPlayer.HighrqNum) ZVPlayer.HighrqNum = right;

  auto self = [this] { return std::static_pointer_cast<ScoreView>(shared_from_this()); };
  auto toList = engine::ui::LayoutReader::seek<engine::ui::Button>(layout_.get(), "Button_7");
  if (toList) core::ButtonEffect.addClickEffect(toList, [self] { self()->onErrorList(); });

  // A missing list of wrong answers is treated like an empty one.
  if (!ZolviTemp.errorq || ZolviTemp.errorq->empty()) {
    if (toList) toList->setVisible(false);
    auto bunny = engine::Sprite::create("img/UI3_allrightbunny.png");
    bunny->setAnchorPoint({0.5f, 0.f});
    bunny->setPosition(size.width / 2.f, size.height * 0.16f);
    bunny->setName("allRightBunny");
    layout_->addChild(bunny, 4);
    // The squeeze sits on a holder: the press effect scales the button itself, both ways alike.
    auto squeeze = engine::Node::create();
    squeeze->setScaleY(0.88f);
    squeeze->setPosition(size.width / 2.f, size.height * 0.04f - 10.f);
    layout_->addChild(squeeze, 6);
    auto home = dialogparts::pushButton("img/UI3_allrightB.png", "allRightButton", [self] { self()->onAllRight(); });
    home->setAnchorPoint({0.5f, 0.f});
    squeeze->addChild(home);
  }
  return true;
}

std::shared_ptr<core::VQTipNode> ScoreView::setInfo(const core::TipCfg& cfg) {
  cfg_ = cfg;
  return VQTipNode::setInfo(cfg);
}

void ScoreView::onErrorList() {
  // Runs before closing, from a copy, so the callback may change cfg_ while it is executing.
  if (auto fn = cfg_.okFun) fn();
  closeSelf();
}

void ScoreView::onAllRight() {
  // okFun is not run on this path. The click handler's shared pointer keeps this object alive
  // after it has closed itself.
  closeSelf();
  dialogparts::replaceSceneWith("zolvi.scenes.ZolViMScene");
}

}  // namespace zolvi
