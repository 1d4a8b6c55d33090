// The parental gate: before an action meant for grown-ups (leaving the game, opening a link) it
// asks for the sum of two digits written as Chinese numerals. The right sum runs okFun and closes
// the gate; a wrong one changes nothing (no message, the entry and the question stay); the close
// button runs cancelFun and closes it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/view/tip/VQTipNode.h"

namespace engine {
class Label;
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace engine

namespace core {

class ChildLockView : public VQTipNode {
 public:
  static std::shared_ptr<ChildLockView> create() { return engine::createNode<ChildLockView>(); }
  bool init() override;
  // Keeps the callbacks; returns the gate for showWin.
  std::shared_ptr<VQTipNode> setInfo(const TipCfg& cfg) override;

  // The numeral the question shows for a digit 0 to 9.
  static const char* numeral(int digit);
  // The entry read as a plain whole number (optional spaces around digits); nothing otherwise.
  static std::optional<long long> parseEntry(const std::string& text);

  int first() const { return a_; }
  int second() const { return b_; }
  engine::ui::TextField* field() const { return field_.get(); }

 protected:
  void onCleanup() override;

 private:
  void onOk();
  void onCloseClicked();

  TipCfg cfg_;
  int a_ = 0, b_ = 0;
  std::shared_ptr<engine::ui::TextField> field_;
};

}  // namespace core
