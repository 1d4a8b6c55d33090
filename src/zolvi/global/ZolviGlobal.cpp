/*
 * Converts question kinds and ways to and from text, finds a map's tuning entry and defines the
 * one holder of the run's objects. Each name array serves both directions, with the enum value as
 * its index. Failed lookups return an empty optional or nullptr, while name() throws
 * std::out_of_range for a value beyond its array.
 */
#include "zolvi/global/ZolviGlobal.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

ZolviGlobalTable ZolviGlobal;

namespace {
// Must keep the order of QuestingType, from gaps at 0 to boss at 9; a name out of place would be
// wrong in both directions.
constexpr std::array<std::string_view, 10> kQuestingNames{
    "gaps", "monster", "normal", "brick", "gift", "diamond", "ladder", "laddertop", "ladderbelow", "boss"};
constexpr std::array<std::string_view, 10> kActionNames{
    "laddergap", "gapnojump", "gaponejump", "gaptwojump", "nojump",
    "onejump",   "twojump",   "threejump",  "onSecondJump", "anyjump"};
}  // namespace

std::optional<std::string_view> GroundType::middle(int n) {
  switch (n) {
    case 1: return Middle1;
    case 2: return Middle2;
    case 3: return Middle3;
    case 4: return Middle4;
    default: return std::nullopt;
  }
}

std::string_view name(QuestingType t) { return kQuestingNames.at(static_cast<std::size_t>(t)); }
std::string_view name(QuestingActionType t) { return kActionNames.at(static_cast<std::size_t>(t)); }

std::optional<QuestingType> questingTypeFromName(std::string_view text) {
  for (std::size_t i = 0; i < kQuestingNames.size(); ++i)
    if (kQuestingNames[i] == text) return static_cast<QuestingType>(i);
  return std::nullopt;
}

std::optional<QuestingActionType> questingActionTypeFromName(std::string_view text) {
  for (std::size_t i = 0; i < kActionNames.size(); ++i)
    if (kActionNames[i] == text) return static_cast<QuestingActionType>(i);
  return std::nullopt;
}

const MapLevelEntry* findMapLevelConfig(std::string_view key) {
  for (const auto& e : MapLevelConfig)
    if (e.key == key) return &e;
  return nullptr;
}

const MapLevelEntry* mapLevelConfigFor(int mapN) {
  if (mapN < 1 || mapN > static_cast<int>(MapLevelConfig.size())) return nullptr;
  // Relies on the entries standing in map order: map 3 reads slot 2, which holds "map3".
  return &MapLevelConfig[static_cast<std::size_t>(mapN - 1)];
}

void ZolviGlobalTable::reset() {
  // The layer is held weakly, so this never ends its life; the managers below are destroyed if no
  // one else shares them.
  tgLayer.reset();
  buffManager.reset();
  questManager.reset();
}

// The tables are constants and the holder lives for the process, so loading gives nothing back
// and loading again keeps the run's objects.
ENGINE_MODULE("zolvi.global.ZolviGlobal", []() -> std::any { return {}; });

}  // namespace zolvi
