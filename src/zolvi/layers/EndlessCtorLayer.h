// The run's control layer, over the world: the keypad and its entry, the countdown and its bar,
// the questions-reached number and the percentage right, the prop buttons with their counters, the
// fly-in of dropped items and the pause button with its view. It resolves every answer: the run's
// lists, the counters of the operation sign, the best run and the wrong-answer notebooks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/BaseLayer.h"
#include "core/manager/MessageManager.h"
#include "engine/scene/Geometry.h"

namespace core {
class NumNode;
}
namespace engine::ui {
class Button;
class LoadingBar;
class Widget;
}  // namespace engine::ui

namespace zolvi {

class EndlessLayer;
class Question;

class EndlessCtorLayer : public core::BaseLayer {
 public:
  static constexpr const char* kClassName = "EndLessCtorLayer";
  static constexpr const char* kModule = "zolvi.layers.EndlessCtorLayer";
  static constexpr const char* kLayoutFile = "ui/EndlessCtorUi.json";
  static constexpr std::size_t kMaxEntry = 4;
  static constexpr std::size_t kNotebookSize = 100;
  // Extra answer time of the brake and the slow potion.
  static constexpr double kBrakeMs = 1500;
  static constexpr double kSlowMs = 2000;

  static std::shared_ptr<EndlessCtorLayer> create();
  bool init() override;
  // Drops the bus listeners and clears the prop counters; the run scene calls it when it leaves.
  void dispose();

  // A keypad press of the digit 0-9.
  void enterNum(int digit);
  void update(float dt);
  // Resolves the current question as right (true) or wrong.
  void doActionByQuestion(bool result);
  // The rising word over the keypad.
  void playResultEffect(bool result);
  void reCorrectRate();
  void reEnterNums();
  void refreshUi();
  void showCleanBtn(bool wanted);
  void topTimeProgress();
  // Sets the bar to 100 - the elapsed percent.
  void setTimeProgress(double elapsedPercent);
  // Sets `isRepeat` to whether the text is in the notebook.
  void removeRep(const std::string& text, const std::vector<std::string>& notebook);

  // Props, drops and pause.
  void reProps();
  void reMoney();
  void diamondDrop(core::MsgPayload& msg);
  void changePause();
  void onBackGround(core::MsgPayload& msg);
  // The buttons' click handlers (the click sound comes first, from the button effect).
  void onShoesClick();
  void onBrakeClick();
  void onSlowClick();
  void onPauseClick();
  void onCleanClick();

  // The entry typed for the current question, at most four digits.
  std::string enterNums;
  double timenow = -1;   // ms left on the running countdown; -1 when none runs
  double totaltime = 0;  // ms, the full time of the running countdown
  double lastTime = 0;   // process clock at the last countdown step; 0 while none runs
  bool isRepeat = false;

  std::shared_ptr<core::NumNode> getqNN;
  std::shared_ptr<core::NumNode> resultNN;
  std::shared_ptr<core::NumNode> rightNN;
  std::shared_ptr<engine::ui::Button> cleanBtn;
  std::shared_ptr<engine::ui::LoadingBar> front_color;

  std::shared_ptr<core::NumNode> redpropNN, bluepropNN, bbtpropNN, fxxpropNN;
  std::shared_ptr<core::NumNode> moneyNN;
  // Where dropped items fly to, in this layer's space.
  engine::Vec2 hongyaopos, lanyaopos, bbtpos, fxxpos, image4pos;
  std::shared_ptr<engine::Node> pausev;

  // The loaded layout.
  std::shared_ptr<engine::ui::Widget> root() const { return root_; }
  // Whether this layer still runs its frame step (it stops after the boss's answer).
  bool isUpdating() const { return updating_; }

 private:
  std::shared_ptr<EndlessLayer> logic() const;
  std::shared_ptr<Question> current() const;
  bool shoesActive() const;
  void buildProps();
  void placeCounter(const std::shared_ptr<engine::ui::Widget>& widget, std::shared_ptr<core::NumNode>& counter);
  engine::Vec2 centreInLayer(const engine::ui::Widget& w) const;
  void addNotebooks();
  double clockMs() const;

  std::shared_ptr<engine::ui::Widget> root_;
  std::shared_ptr<engine::Node> bottomBar_;
  bool updating_ = false;
  std::optional<long long> drawnTotal_;
};

}  // namespace zolvi
