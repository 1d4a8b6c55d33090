// The settings dialog: page 1 holds the sound-effect and music switches and the rest-reminder
// interval (10, 20 or 30 minutes), page 2 the about texts. Every change is saved at once. The
// switches decide what starts later; this dialog stops what already plays when one is turned off.
//
// Module "zolvi.view.set.Setting" gives a `WindowMaker` (makes a new dialog).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/view/tip/VQTipNode.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace zolvi {

class Set : public core::VQTipNode {
 public:
  using WindowMaker = std::function<std::shared_ptr<core::VQTipNode>()>;

  static std::shared_ptr<Set> create() { return engine::createNode<Set>(); }
  bool init() override;

  // Shows page 1 or 2; the shown page's tab stands 20 units higher.
  void changePage(int k);
  // With a choice (a touch on its area, at x `position` of the row): restarts the reminder's count,
  // takes the choice and saves. Without: shows the saved choice (an unknown one as 30 minutes).
  void setRemidTime(std::optional<int> k = std::nullopt, std::optional<float> position = std::nullopt);
  // Bring the switch images in line with the settings.
  void changeSoundsBtn();
  void changeMusicBtn();
  void onEnter() override;
  void onExit() override;

  // The switch clicks.
  void onMusicClick();
  void onSoundsClick();

  int pageShown() const { return page_; }
  engine::Node* page(int k) const;
  engine::ui::Button* tabButton(int k) const;
  engine::ui::Button* soundsButton() const { return sounds_.get(); }
  engine::ui::Button* musicButton() const { return music_.get(); }
  engine::Node* marker() const { return marker_.get(); }

 private:
  std::shared_ptr<engine::Scale9Sprite> frame_;
  std::shared_ptr<engine::Node> pages_[2];
  std::shared_ptr<engine::ui::Button> tabs_[2];
  std::shared_ptr<engine::ui::Button> sounds_, music_;
  std::shared_ptr<engine::Node> remindRow_, marker_;
  int page_ = 1;
};

}  // namespace zolvi
