/*
 * Fills a scrolling list from the wrong answers gathered in ZolviTemp and ties the layout's back
 * button to leaving. Rows are made once, in init, so the answers must be in ZolviTemp before the
 * view is created. setInfo may follow, since cfg_ is read at the click.
 */
#include "zolvi/view/wrongQuestion/ErrorView.h"

#include "core/effect/ButtonEffect.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/view/components/QuestingNode.h"

namespace zolvi {

bool ErrorView::init() {
  if (!VQTipNode::init()) return false;
  const engine::Size win = engine::director().getWinSize();
  layout_ = engine::ui::LayoutReader::load(kLayout);
  if (!layout_) {
    // The view still counts as built, but layout_ and list_ stay null and no button is wired.
    engine::printError("ErrorView: no layout {}", kLayout);
    return true;
  }
  const engine::Size size = layout_->getContentSize();
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->setPosition(win.width / 2.f, win.height / 2.f);
  addChild(layout_);

  list_ = engine::ui::ListView::create();
  list_->setName("errorList");
  list_->setDirection(engine::ui::ScrollView::Direction::Vertical);
  list_->setTouchEnabled(true);
  list_->setClippingEnabled(true);
  list_->setPosition(20.f, 200.f);
  list_->setContentSize({size.width - 40.f, size.height - 300.f});
  layout_->addChild(list_, 5);

  const float rowWidth = size.width - 40.f;
  if (ZolviTemp.errorq) {
    for (const auto& model : *ZolviTemp.errorq) {
      if (!model) continue;
      auto expression = QuestingNode::create();
      QuestingNode::Cfg cfg;
      cfg.str = model->queststr;
      cfg.color = {224, 54, 21};
      cfg.scale = 0.3f;
      cfg.gap = 3.f;
      cfg.showResult = true;
      const engine::Size drawn = expression->setInfo(cfg);
      auto row = engine::Node::create();
      // A drawn height of 40 gives a row of 50 with the expression at y 25.
      row->setContentSize({rowWidth, drawn.height + 10.f});
      expression->setPosition(50.f, row->getContentSize().height / 2.f);
      row->addChild(expression);
      list_->pushBackCustomItem(row);
    }
  }

  // The callback holds a raw this, since an owning pointer would tie view and button in a cycle.
  // The pointer made at the click keeps the view alive until onBack returns.
  auto self = [this] { return std::static_pointer_cast<ErrorView>(shared_from_this()); };
  if (auto back = engine::ui::LayoutReader::seek<engine::ui::Button>(layout_.get(), "Button_2")) {
    core::ButtonEffect.addClickEffect(back, [self] { self()->onBack(); });
  } else {
    engine::printError("ErrorView: the layout has no Button_2");
  }
  return true;
}

std::shared_ptr<core::VQTipNode> ErrorView::setInfo(const core::TipCfg& cfg) {
  cfg_ = cfg;
  return VQTipNode::setInfo(cfg);
}

void ErrorView::onBack() {
  // okFun runs before cleanQT, so it can still read the run's lists.
  if (auto fn = cfg_.okFun) fn();
  ZolviTemp.cleanQT();
  closeSelf();
}

}  // namespace zolvi
