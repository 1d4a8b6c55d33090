// The offer after a lost run to go on by spending one revive flower. OK runs okFun, Cancel runs
// cancelFun (each when set); either closes the offer. What a revive costs is the logic layer's.
#pragma once

#include <memory>

#include "core/view/tip/VQTipNode.h"

namespace zolvi {

class ReviveTip : public core::VQTipNode {
 public:
  static std::shared_ptr<ReviveTip> create() { return engine::createNode<ReviveTip>(); }
  bool init() override;
  std::shared_ptr<core::VQTipNode> setInfo(const core::TipCfg& cfg) override;
  const core::TipCfg& cfg() const { return cfg_; }

  // The question's rich-text segments.
  static const char* questionText();
  // The question's row width: a row of 30 of the label's width units at size 30, so the first row
  // ends with ", " and the second holds "复活后继续游戏?" whole.
  static constexpr float kRowWidth = 330.f;

 private:
  void onOk();
  void onCancel();
  core::TipCfg cfg_;
};

}  // namespace zolvi
