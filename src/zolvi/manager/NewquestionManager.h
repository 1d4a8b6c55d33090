// Decides, question by question, what stands on the track of a run: the kind of each ground-row
// question and how the runner passes it, the spacing to the next one, the ladder section with its
// raised row, and the boss. Each request gives a question model with its expression, running number
// and answer time, or nothing while the slot is not yet in view. One scheduler per run, asked only
// by the world layer from its scroll step.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "zolvi/config/endlessMap/MapConfig.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/model/QuestModel.h"

namespace zolvi {

// The totals and running sums the draws work from, derived from one level table.
struct PartWeights {
  // Running sums over gaps, monster, normal, brick, gift, diamond, boss; 0 for weight-0 entries.
  std::array<int, 7> qweiValues{};
  int totalwei = 0;
  // Running sums over gapnojump, onejump, twojump; 0 for weight-0 entries.
  std::array<int, 3> gapscValues{};
  int gapscwei = 0;
  int ladderbelowweis = 0;       // gaps + monster + normal
  int ladderbelowgapscweis = 0;  // gapnojump + onejump
  int laddertopweis = 0;         // entries of the ladder-row bag
};

class NewquestionManager {
 public:
  // Which rule decides how a question is passed.
  enum class Lane { Ground, GroundInSection, LadderRow };

  NewquestionManager();
  static std::shared_ptr<NewquestionManager> create();

  bool isinTt() const { return isintt_; }
  double nextQx() const { return nextx_; }
  double nexttopQx() const { return nexttopx_; }

  // The next ladder-row question, or nothing while its slot (plus the lead) is out of view, outside
  // the ladder section or once the section's bag is empty.
  QuestModelPtr createATopQ(double xOffset, double visibleWidth, double slotX);
  // The second question of a pair, standing just after and above the first; always granted.
  QuestModelPtr justCreateOnTwoQ(QuestingType kind);
  // The next ground-row question, or nothing while visibleWidth - xOffset < slotX.
  QuestModelPtr createAQ(double xOffset, double visibleWidth, double slotX);

  // The run's tuning, loaded at the first granted ground-row request (nullptr before).
  const MapConfig* mapConfig() const { return mapConfig_; }
  const PartConfig* mapPartConfig() const { return mapPartConfig_; }
  const PartWeights& weights() const { return weights_; }
  int curQuest() const { return curQuest_; }
  int curqc() const { return curqc_; }
  std::size_t topQsLeft() const { return topQs_.size(); }

  // The rules one by one, callable on their own so that the draws can be checked by themselves.
  static PartWeights mathThePartWei(const PartConfig& part);
  static std::vector<QuestingType> initladdertopQ(const PartConfig& part);
  static QuestingType randomAq(const PartConfig& part);
  static QuestingType randomALadderBelowq(const PartConfig& part);
  static QuestingActionType getQActionType(const PartConfig& part, QuestingType kind, Lane lane);
  // The answer time of running number n: the first row whose max reaches n, else the last row;
  // a tenth of it on "mac".
  static double getTimeConfig(const MapConfig& cfg, int n);

 private:
  bool readMapConfig();
  QuestModelPtr makeModel(QuestingType pos, QuestingType kind, QuestingActionType action);

  int curqc_ = 1;
  int curQuest_ = 1;
  bool isintt_ = false;
  // Once the section has ended (or the boss cut it short) it never opens again this run.
  bool sectionClosed_ = false;
  const MapConfig* mapConfig_ = nullptr;
  const PartConfig* mapPartConfig_ = nullptr;
  PartWeights weights_;
  double nextx_ = 0;
  double nexttopx_ = 0;
  std::vector<QuestingType> topQs_;
  std::size_t bagSize_ = 0;
};

}  // namespace zolvi
