// The score at the end of a run: right answers, the best run, questions reached and the percent
// right. With wrong answers its button (okFun) leads on to the wrong-answer list; a run without a
// wrong answer shows the all-right picture and a way straight back to the main menu instead.
// The best run is raised in memory when this run beat it; the next save writes it.
#pragma once

#include <memory>

#include "core/view/tip/VQTipNode.h"

namespace engine::ui {
class Widget;
}

namespace zolvi {

class ScoreView : public core::VQTipNode {
 public:
  static constexpr const char* kLayout = "ui/ScoreViewUi.json";

  static std::shared_ptr<ScoreView> create() { return engine::createNode<ScoreView>(); }
  bool init() override;
  std::shared_ptr<core::VQTipNode> setInfo(const core::TipCfg& cfg) override;
  const core::TipCfg& cfg() const { return cfg_; }

  // Whole percent of right answers: 100 when nothing was reached, 0 when nothing was right.
  static int percentOf(int right, int total);

  engine::ui::Widget* layout() const { return layout_.get(); }

 private:
  void onErrorList();
  void onAllRight();
  core::TipCfg cfg_;
  std::shared_ptr<engine::ui::Widget> layout_;
};

}  // namespace zolvi
