// The title scene: the logo drops in, the enter button and its shine come up, the rainbow fades in
// and five animals run in one after another along their curves. The enter button leads to the main
// menu; the recommendation button opens, behind the parental gate, a panel of the maker's other
// apps. Making the scene opens a play period. Every delayed call of the entrance is a one-shot
// timer kept here (or by its animal) and cancelled when the scene is left.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Timers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "zolvi/scenes/Baby.h"

namespace engine {
class Sprite;
class LayerColor;
}  // namespace engine

namespace zolvi {

class StartScene : public engine::Scene {
 public:
  static constexpr const char* kModule = "zolvi.scenes.StartScene";
  static constexpr double kButtonAt = 0.5;
  static constexpr double kShineAfter = 0.15;
  static constexpr double kRainbowAt = 1.0;
  // The shine behind the enter button: one turn in this many seconds, in this many steps a second.
  static constexpr double kShineTurnSeconds = 9.0;
  static constexpr double kShineSteps = 20.0;

  // One row of the animals' entrance: when after the rainbow's call it starts, for how long it
  // runs, and where it ends as fractions of the screen width (x = w * num / den + dx).
  struct Run {
    int number;
    double startAfter;
    float seconds;
    float num, den, dx, y;
  };
  static const std::array<Run, 5>& runs();
  // Where animal `number` ends on a screen `w` wide.
  static engine::Vec2 endPoint(int number, float w);

  static std::shared_ptr<StartScene> create() { return engine::createNode<StartScene>(); }
  bool init() override;
  ~StartScene() override;
  void onExit() override;

  // The link a promotion tile opens for a game id.
  static std::string promotionLink(int gameId);
  // Opens the promotion panel (replacing one already shown).
  void showPromotion();
  void closePromotion();

  const std::vector<engine::TimerId>& pendingTimers() const { return timers_; }
  const std::vector<std::shared_ptr<Baby>>& babies() const { return babies_; }
  const std::shared_ptr<engine::Node>& promotion() const { return panel_; }

 private:
  void after(double seconds, std::function<void()> fn);
  void showEnterButton();
  void showShine();
  void showRainbowAndAnimals();
  void runAnimal(const std::shared_ptr<Baby>& baby, const Run& run);
  void cancelTimers();

  std::vector<engine::TimerId> timers_;
  std::shared_ptr<engine::Sprite> logo_;
  std::vector<std::shared_ptr<Baby>> babies_;
  std::shared_ptr<engine::ui::Button> enter_;
  std::shared_ptr<engine::Sprite> shine_;
  std::shared_ptr<engine::Node> panel_;
};

}  // namespace zolvi
