// The main menu: the role carousel of five cards, the bar of the four prop counts, the settings
// and record buttons and the start button that leads to the level select. Every finished or
// abandoned run comes back here, to a menu built afresh with role 5 at the front.
#pragma once

#include <array>
#include <memory>

#include "core/components/EPlayer.h"
#include "core/components/NumNode.h"
#include "core/manager/MessageManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace zolvi {

class ZolViMScene : public engine::Scene {
 public:
  static constexpr const char* kModule = "zolvi.scenes.ZolViMScene";

  static std::shared_ptr<ZolViMScene> create() { return engine::createNode<ZolViMScene>(); }
  bool init() override;
  ~ZolViMScene() override;
  void onEnter() override;
  void onExit() override;

  // Redraws the four counters from the player record.
  void updateProps();
  // What the carousel reports after every snap.
  void onRoleSelected(int index);
  // Empties the menu for good (its buttons, dialogs and listeners): the way back to the hub.
  void dispose();

  const std::shared_ptr<core::EPlayer>& carousel() const { return carousel_; }
  const std::array<std::shared_ptr<core::NumNode>, 4>& counters() const { return counters_; }
  const std::shared_ptr<engine::Sprite>& nameImage() const { return name_; }

 private:
  void onPropsChange(core::MsgPayload&);
  void buildButtons();

  std::shared_ptr<engine::Node> bar_;
  std::array<std::shared_ptr<core::NumNode>, 4> counters_;
  std::shared_ptr<core::EPlayer> carousel_;
  std::shared_ptr<engine::Sprite> name_;
  bool entered_ = false;
};

}  // namespace zolvi
