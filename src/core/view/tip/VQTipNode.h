// The base of every modal window: a screen-sized layer (dark, or clear) that swallows every touch,
// so nothing under the window reacts while it stands; the window's own controls come after the
// layer and stay usable. Subclasses build their content in init (after calling VQTipNode::init),
// take their callbacks in setInfo, free what they hold in dispose, and close with closeSelf.
//
// Subclasses are made with engine::createNode<T>() and put on screen with GFuncs::showWin or
// GFuncs::showTip.
#pragma once

#include <memory>

#include "core/base/BaseNode.h"
#include "core/view/tip/TipCfg.h"

namespace engine {
class LayerColor;
}

namespace core {

class VQTipNode : public BaseNode {
 public:
  // `showColor` false keeps the layer but makes it clear.
  explicit VQTipNode(bool showColor = true) : showColor_(showColor) {}
  static std::shared_ptr<VQTipNode> create(bool showColor = true);

  // Calls dispose, then leaves the parent for good.
  void closeSelf();
  virtual void dispose() {}
  // Builds the dim layer; overrides call this first, then build their content.
  bool init() override;
  // Returns the window so that callers can chain create, setInfo and showWin.
  virtual std::shared_ptr<VQTipNode> setInfo(const TipCfg& cfg);

  engine::LayerColor* dimLayer() const { return layer_.get(); }

 private:
  bool showColor_;
  std::shared_ptr<engine::LayerColor> layer_;
};

}  // namespace core
