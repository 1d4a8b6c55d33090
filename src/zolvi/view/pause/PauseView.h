// The pause menu a paused run shows: retry, continue, back to the main menu, and the settings.
// The control layer hands it its three callbacks and adds it as its own child; the view itself
// only resets the run's ladder bookkeeping before retry and back and opens the settings above it.
#pragma once

#include <functional>
#include <memory>

#include "core/view/tip/VQTipNode.h"

namespace zolvi {

class PauseView : public core::VQTipNode {
 public:
  static std::shared_ptr<PauseView> create() { return engine::createNode<PauseView>(); }
  bool init() override;

  void onRSGame(std::function<void()> fn) { retry_ = std::move(fn); }
  void onGOGame(std::function<void()> fn) { goOn_ = std::move(fn); }
  void onRMScene(std::function<void()> fn) { back_ = std::move(fn); }

 private:
  void onSetting();
  void onRetry();
  void onContinue();
  void onBack();
  static void resetRunCounts();

  std::function<void()> retry_, goOn_, back_;
};

}  // namespace zolvi
