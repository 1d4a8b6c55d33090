// A card of the main menu's role carousel: the role's picture floating over a pedestal. The two
// rise together when the card is made and, half a second later, float up and down for ever around
// whatever place the carousel gives them. Leaving the scene cancels the floats' pending starts.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "core/components/EPnode.h"
#include "engine/base/Timers.h"

namespace zolvi {

class PicReader : public core::EPnode {
 public:
  static constexpr const char* kModule = "zolvi.view.rotaionEffect.PicReader";
  static constexpr const char* kPedestal = "img/tvbq_mainui_bg_01.png";
  static constexpr double kFloatDelay = 0.5;

  ~PicReader() override;
  void _onSelect() override { front_ = true; }
  void _onUnSelect() override { front_ = false; }
  void onExit() override;

  bool isFront() const { return front_; }
  const std::array<engine::TimerId, 2>& pendingTimers() const { return timers_; }

 protected:
  std::pair<engine::Node::Ptr, engine::Node::Ptr> _initEffect() override;

 private:
  void cancelTimers();
  void floatLater(const engine::Node::Ptr& node, std::size_t slot);

  bool front_ = false;
  std::array<engine::TimerId, 2> timers_{0, 0};
};

}  // namespace zolvi
