/*
 * Chooses each question's kind by configured weights and turns it into a model with text, sign,
 * number and time limit. createAQ serves the ground row and also opens and closes the ladder
 * section; createATopQ serves the ladder row only while that section is open, and justCreateOnTwoQ
 * supplies a pair's second question. All three number their questions from one shared counter, so
 * time limits follow the order of issue across both rows. Progress kept in ZolviTemp decides when
 * the boss replaces the random draw.
 */
#include "zolvi/manager/NewquestionManager.h"

#include <functional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/model/QuestBuilder.h"

namespace zolvi {
namespace {

template <typename K>
struct Weighted {
  K key;
  int wei;
};

// r = uniform(1, total); the first entry whose running sum reaches r wins, so weight-0 entries never
// do. An empty total gives nothing.
template <typename K, std::size_t N>
std::optional<K> randAKeyByWei(const std::array<Weighted<K>, N>& entries) {
  int total = 0;
  for (const auto& e : entries) total += e.wei > 0 ? e.wei : 0;
  if (total <= 0) return std::nullopt;
  // With weights 2, 0 and 3 the total is 5: r of 1 or 2 picks the first entry, 3 to 5 the third.
  const long long r = engine::random().range(1, total);
  int sum = 0;
  for (const auto& e : entries) {
    if (e.wei <= 0) continue;
    sum += e.wei;
    if (sum >= r) return e.key;
  }
  return std::nullopt;
}

// The order here also fixes the index of each kind in PartWeights::qweiValues.
std::array<Weighted<QuestingType>, 7> qweiEntries(const QWei& q) {
  return {{{QuestingType::gaps, q.gaps.wei},
           {QuestingType::monster, q.monster.wei},
           {QuestingType::normal, q.normal.wei},
           {QuestingType::brick, q.brick.wei},
           {QuestingType::gift, q.gift.wei},
           {QuestingType::diamond, q.diamond.wei},
           {QuestingType::boss, q.boss.wei}}};
}

// The only ground-row kinds that may stand inside the ladder section.
std::array<Weighted<QuestingType>, 3> ladderBelowEntries(const QWei& q) {
  return {{{QuestingType::gaps, q.gaps.wei},
           {QuestingType::monster, q.monster.wei},
           {QuestingType::normal, q.normal.wei}}};
}

constexpr std::string_view kTag = "NewquestionManager";

}  // namespace

NewquestionManager::NewquestionManager() {
  // Each run reads the operand patterns afresh on its first expression.
  QuestBuilder::dropOperandPatterns();
}

std::shared_ptr<NewquestionManager> NewquestionManager::create() {
  return std::make_shared<NewquestionManager>();
}

// Stores running sums: weights 3, 0, 5 give 3, an untouched default and 8. Entries without a
// positive weight are skipped, so they cannot lower the total.
PartWeights NewquestionManager::mathThePartWei(const PartConfig& part) {
  PartWeights w;
  const auto q = qweiEntries(part.qwei);
  int sum = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    if (q[i].wei <= 0) continue;
    sum += q[i].wei;
    w.qweiValues[i] = sum;
  }
  w.totalwei = sum;
  const int g[3] = {part.gapsc.gapnojump.wei, part.gapsc.onejump.wei, part.gapsc.twojump.wei};
  sum = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (g[i] <= 0) continue;
    sum += g[i];
    w.gapscValues[i] = sum;
  }
  w.gapscwei = sum;
  w.ladderbelowweis = part.qwei.gaps.wei + part.qwei.monster.wei + part.qwei.normal.wei;
  w.ladderbelowgapscweis = part.gapsc.gapnojump.wei + part.gapsc.onejump.wei;
  w.laddertopweis = static_cast<int>(initladdertopQ(part).size());
  return w;
}

// Builds a bag to draw from without replacement, so each kind turns up a fixed number of times.
// Weights 3, 0 and 2 give 3 + 1 + 2 = 6 entries.
std::vector<QuestingType> NewquestionManager::initladdertopQ(const PartConfig& part) {
  // A kind of weight 0 or 1 still goes in once.
  std::vector<QuestingType> bag;
  const std::pair<QuestingType, int> rows[] = {{QuestingType::normal, part.ladder.laddertop.normal.wei},
                                               {QuestingType::gaps, part.ladder.laddertop.gaps.wei},
                                               {QuestingType::gift, part.ladder.laddertop.gift.wei}};
  for (const auto& [kind, wei] : rows)
    for (int i = 0; i < (wei > 1 ? wei : 1); ++i) bag.push_back(kind);
  return bag;
}

// When no kind has a positive weight, the draw falls back to a normal question.
QuestingType NewquestionManager::randomAq(const PartConfig& part) {
  return randAKeyByWei(qweiEntries(part.qwei)).value_or(QuestingType::normal);
}

QuestingType NewquestionManager::randomALadderBelowq(const PartConfig& part) {
  return randAKeyByWei(ladderBelowEntries(part.qwei)).value_or(QuestingType::normal);
}

// The action depends on the lane as well as the kind: a gift needs one jump on the ground but none
// on the ladder row. Gap actions are drawn by weight, with onejump as the fallback when all
// weights are zero.
QuestingActionType NewquestionManager::getQActionType(const PartConfig& part, QuestingType kind, Lane lane) {
  switch (kind) {
    case QuestingType::gaps: {
      const GapsC& g = part.gapsc;
      if (lane == Lane::LadderRow) return QuestingActionType::laddergap;
      if (lane == Lane::GroundInSection) {
        // No pair inside the section: a gap there is never passed by two jumps.
        const std::array<Weighted<QuestingActionType>, 2> e{
            {{QuestingActionType::gapnojump, g.gapnojump.wei}, {QuestingActionType::onejump, g.onejump.wei}}};
        return randAKeyByWei(e).value_or(QuestingActionType::onejump);
      }
      const std::array<Weighted<QuestingActionType>, 3> e{{{QuestingActionType::gapnojump, g.gapnojump.wei},
                                                          {QuestingActionType::onejump, g.onejump.wei},
                                                          {QuestingActionType::twojump, g.twojump.wei}}};
      return randAKeyByWei(e).value_or(QuestingActionType::onejump);
    }
    case QuestingType::brick: return QuestingActionType::anyjump;
    case QuestingType::diamond: return QuestingActionType::threejump;
    case QuestingType::gift:
      return lane == Lane::LadderRow ? QuestingActionType::nojump : QuestingActionType::onejump;
    case QuestingType::ladder: return QuestingActionType::twojump;
    // Monster, normal and boss questions end up here.
    default: return QuestingActionType::nojump;
  }
}

// Takes the first row whose max reaches n, so the rows must be sorted by rising max. With max
// values 10 and 20, question 11 uses the second row, and question 21 keeps the last row's time. An
// empty table gives 15000.
double NewquestionManager::getTimeConfig(const MapConfig& cfg, int n) {
  double time = cfg.timeConfig.empty() ? 15000.0 : cfg.timeConfig.back().time;
  for (const TimeRow& row : cfg.timeConfig) {
    if (row.max >= n) {
      time = row.time;
      break;
    }
  }
  if (engine::platformName() == "mac") time /= 10;
  engine::print("···答题时间  ＝  \t{}", time);
  return time;
}

// Looks the tuning up once and keeps it for this manager's life. Both pointers are set together
// and only on success, so a non-null mapConfig_ implies a valid mapPartConfig_; after a failure
// the next request tries again.
bool NewquestionManager::readMapConfig() {
  if (mapConfig_) return true;
  const MapConfig* cfg = loadMapConfig(ZolviTemp.mapN);
  const PartConfig* part = cfg ? cfg->part(ZolviTemp.mapY) : nullptr;
  if (!part) {
    engine::printError("[{}] 地图 {} 关卡 {} 没有出题配置", kTag, ZolviTemp.mapN, ZolviTemp.mapY);
    return false;
  }
  mapConfig_ = cfg;
  mapPartConfig_ = part;
  weights_ = mathThePartWei(*part);
  return true;
}

// Needs a successful readMapConfig, since it dereferences mapConfig_. The number and the time
// limit both use curqc_ before it is advanced.
QuestModelPtr NewquestionManager::makeModel(QuestingType pos, QuestingType kind, QuestingActionType action) {
  BuiltQuest built = createAquestByType(ZolviTemp.mapN, ZolviTemp.mapY, kind, ZolviTemp.questnum);
  auto model = std::make_shared<QuestModel>();
  model->posType = pos;
  model->questType = kind;
  model->actionType = action;
  model->queststr = std::move(built.queststr);
  model->sign = std::move(built.sign);
  model->curqc = curqc_;
  model->time = getTimeConfig(*mapConfig_, curqc_);
  ++curqc_;
  return model;
}

// Gives nothing until the slot reaches the right screen edge. With a width of 1000 and an offset
// of -500 that edge is at world x 1500: a slot at 1600 waits, one at 1500 is served.
QuestModelPtr NewquestionManager::createAQ(double xOffset, double visibleWidth, double slotX) {
  if (visibleWidth - xOffset < slotX) return nullptr;
  if (!readMapConfig()) return nullptr;
  const PartConfig& part = *mapPartConfig_;
  const LadderConfig& ladder = part.ladder;
  ZolviTemp.beforeLaderNum = ladder.start;

  QuestingType kind = QuestingType::normal;
  QuestingActionType action = QuestingActionType::nojump;
  // curQuest_ counts the ground questions issued so far. A start of 5 and a len of 4 cover counts
  // 5 to 8; the first of them is the ladder itself, leaving three questions below the row.
  const bool inSectionRange =
      !sectionClosed_ && ladder.start <= curQuest_ && curQuest_ < ladder.start + ladder.len;

  if (ZolviTemp.totalN >= 19 && !ZolviTemp.BossFlag) {
    // The boss comes as soon as 19 are reached, even if two questions became reached between two
    // requests or the count got there inside the ladder section; otherwise such a run would never
    // meet its boss and never end. Issuing it closes the section.
    if (isintt_ || inSectionRange) sectionClosed_ = true;
    // Cleared only after the test above has read it. From here on createATopQ returns nothing.
    isintt_ = false;
    kind = QuestingType::boss;
    ZolviTemp.BossPause = true;
    ZolviTemp.BossFlag = true;
    action = getQActionType(part, kind, Lane::Ground);
  } else if (inSectionRange) {
    // The first request in range opens the section: it fills the bag for the ladder row and issues
    // the ladder. bagSize_ keeps the full size while the bag empties.
    if (!isintt_) {
      topQs_ = initladdertopQ(part);
      bagSize_ = topQs_.size();
      isintt_ = true;
      kind = QuestingType::ladder;
      action = QuestingActionType::twojump;
    } else {
      kind = randomALadderBelowq(part);
      action = getQActionType(part, kind, Lane::GroundInSection);
    }
  } else {
    // Once left, the section stays closed for this manager.
    if (isintt_) sectionClosed_ = true;
    isintt_ = false;
    if (ZolviTemp.totalN == 18) {
      // No gap now, so no pair can push the count past the boss.
      do {
        kind = randomAq(part);
      } while (kind == QuestingType::boss || kind == QuestingType::gaps);
    } else {
      // A boss drawn by weight is thrown back, as it may only come from the progress check above.
      do {
        kind = randomAq(part);
      } while (kind == QuestingType::boss);
    }
    action = getQActionType(part, kind, Lane::Ground);
  }

  QuestModelPtr model = makeModel(QuestingType::ladderbelow, kind, action);
  ++curQuest_;
  // The next slot is measured from this slot, not from the screen. From 17 on the distance is a
  // fixed 1000 instead of a random one.
  nextx_ = slotX + (ZolviTemp.totalN >= 17
                        ? 1000.0
                        : static_cast<double>(engine::random().range(mapConfig_->qtDismin, mapConfig_->qtDismax)));
  return model;
}

// Leaves curQuest_ and nextx_ alone: the second question of a pair takes no slot and does not
// bring the ladder section nearer, though it does use up a question number.
QuestModelPtr NewquestionManager::justCreateOnTwoQ(QuestingType kind) {
  if (!readMapConfig()) return nullptr;
  return makeModel(QuestingType::ladderbelow, kind, QuestingActionType::onSecondJump);
}

QuestModelPtr NewquestionManager::createATopQ(double xOffset, double visibleWidth, double slotX) {
  if (!isintt_ || !mapConfig_) return nullptr;
  // The slot must lie at least cfirst inside the right edge, so this row is served later than a
  // ground slot at the same x.
  if (visibleWidth - xOffset < slotX + mapConfig_->cfirst) return nullptr;
  if (topQs_.empty() || bagSize_ == 0) return nullptr;
  // The random range is 1-based and inclusive; subtracting 1 makes it an index into the bag.
  const auto pick = static_cast<std::size_t>(engine::random().range(1, static_cast<long long>(topQs_.size())) - 1);
  QuestingType kind = topQs_[pick];
  topQs_.erase(topQs_.begin() + static_cast<std::ptrdiff_t>(pick));
  if (kind == QuestingType::gaps) kind = QuestingType::normal;  // the ladder row has no gaps
  const QuestingActionType action = getQActionType(*mapPartConfig_, kind, Lane::LadderRow);
  QuestModelPtr model = makeModel(QuestingType::laddertop, kind, action);
  const double spacing = static_cast<double>(engine::random().range(mapConfig_->qtDismin, mapConfig_->qtDismax));
  // Spreads the whole bag over the length of the section: a spacing of 600, a len of 5 and a bag
  // of 6 give 600 * 5 / 6 = 500. Dividing by the shrinking bag instead would stretch the distances
  // as it empties.
  nexttopx_ = slotX + spacing * mapPartConfig_->ladder.len / static_cast<double>(bagSize_);
  return model;
}

ENGINE_MODULE("zolvi.manager.NewquestionManager", []() -> std::any {
  return std::function<std::shared_ptr<NewquestionManager>()>(&NewquestionManager::create);
});

}  // namespace zolvi
