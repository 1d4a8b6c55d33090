// The record panel of the main menu: the best run, the questions met, how well each of the seven
// kinds of operation goes (one to five red flowers) and, one tab per kind, the notebook of recent
// wrong questions. The figures are taken once when the panel is made; each notebook is built on
// its tab's first choice and kept until the panel closes.
//
// Module "zolvi.view.infoPanel.InfoPanel" gives a `WindowMaker` (makes a new panel).
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/view/tip/VQTipNode.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace zolvi {

class QuestionPlate;

class InfoPanel : public core::VQTipNode {
 public:
  static constexpr int kKinds = 7;
  using WindowMaker = std::function<std::shared_ptr<core::VQTipNode>()>;

  static std::shared_ptr<InfoPanel> create() { return engine::createNode<InfoPanel>(); }
  bool init() override;

  // Puts the flowers of a rate on a strip; returns how many.
  int probability(int rate, engine::Node* strip);
  // Shows the notebook of a kind (1 to 7), building it on first demand.
  void setPage(int kind);

  // A kind's rate: 0 without right answers, else the whole percent right.
  static int rateOf(int right, int wrong);
  // Flowers for a rate: 5 at 100, 4 from 90, 3 from 80, 2 from 70, else 1.
  static int flowerCount(int rate);
  // The record's right and wrong counts of a kind (1 to 7); (0, 0) outside.
  static std::pair<int, int> countsOf(int kind);

  int shownKind() const { return shown_; }
  QuestionPlate* plate(int kind) const;
  engine::ui::Button* tab(int kind) const;
  engine::Scale9Sprite* frame() const { return frame_.get(); }
  // How many notebooks were built so far.
  int platesBuilt() const { return built_; }

 private:
  std::shared_ptr<engine::Scale9Sprite> frame_;
  std::array<std::shared_ptr<engine::ui::Button>, kKinds + 1> tabs_{};
  std::array<std::shared_ptr<QuestionPlate>, kKinds + 1> plates_{};
  int shown_ = 0;
  int built_ = 0;
};

}  // namespace zolvi
