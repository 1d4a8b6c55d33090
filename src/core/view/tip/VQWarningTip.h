// The confirm dialog: a framed panel with a message (a text, or a ready node) and a centred row of
// buttons, each running its own callback and then closing the dialog. Every look has a default, so
// a caller names only the message and the callbacks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/view/tip/VQTipNode.h"
#include "engine/scene/Geometry.h"

namespace core {

class VQNode;

struct WarningTipCfg {
  // Required: the message.
  std::variant<std::monostate, std::string, std::shared_ptr<engine::Node>> info;
  // Required: entry k runs when button k is clicked; a missing or empty entry only closes.
  std::optional<std::vector<std::function<void()>>> funs;
  engine::Size viewSize{480.f, 300.f};
  std::string titleImg = "ui00_all_promptB1.png";
  std::string bgImg = "orvelanelogin2_framebg.png";
  engine::Rect bgCapInsets{60.f, 100.f, 10.f, 10.f};
  bool showCloseBtn = false;
  float btngaps = 15.f;
  engine::Size btnSize{150.f, 60.f};
  // Caption image of each button; their count is the number of buttons.
  std::vector<std::string> btns{"ui_title_buttonD3.png", "ui_title_buttonD3.png"};
  // Background of each button; a missing entry takes "ui00_all_buttonA1.png".
  std::vector<std::string> btnImg;
  std::optional<engine::Color3B> infoColor;
  // Scale of each caption; a missing entry leaves the caption unscaled.
  std::vector<std::optional<float>> scales;
};

class VQWarningTip : public VQTipNode {
 public:
  static constexpr const char* kDefaultBtnImg = "ui00_all_buttonA1.png";

  static std::shared_ptr<VQWarningTip> create() { return engine::createNode<VQWarningTip>(); }
  bool init() override;

  // Builds the dialog and returns it; nullptr (logged) without `info` or `funs`, and then nothing
  // is built.
  std::shared_ptr<VQWarningTip> setInfo(const WarningTipCfg& cfg);
  using VQTipNode::setInfo;

  VQNode* panel() const { return panel_.get(); }
  const WarningTipCfg& cfg() const { return cfg_; }

 protected:
  void onCleanup() override;

 private:
  WarningTipCfg cfg_;
  std::shared_ptr<VQNode> panel_;
};

}  // namespace core
