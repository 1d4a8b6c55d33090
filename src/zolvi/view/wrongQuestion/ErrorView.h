// The wrong-answer list after a run: every question of this run answered wrongly, first one
// first, each with "=" and its right value. Its button runs okFun (the way to the main menu),
// empties the run's answer lists and closes the list.
#pragma once

#include <memory>

#include "core/view/tip/VQTipNode.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

namespace zolvi {

class ErrorView : public core::VQTipNode {
 public:
  static constexpr const char* kLayout = "ui/ErrorViewUi.json";

  static std::shared_ptr<ErrorView> create() { return engine::createNode<ErrorView>(); }
  bool init() override;
  std::shared_ptr<core::VQTipNode> setInfo(const core::TipCfg& cfg) override;
  const core::TipCfg& cfg() const { return cfg_; }

  engine::ui::Widget* layout() const { return layout_.get(); }
  engine::ui::ListView* list() const { return list_.get(); }

 private:
  void onBack();
  core::TipCfg cfg_;
  std::shared_ptr<engine::ui::Widget> layout_;
  std::shared_ptr<engine::ui::ListView> list_;
};

}  // namespace zolvi
