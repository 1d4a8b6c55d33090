/*
 * Reads the constant asset tables, where a miss comes back as an empty optional or nullptr and not
 * as a default entry.
 */
#include "zolvi/global/AssetGlobal.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

std::optional<std::string_view> AniStateTable::movementFor(std::string_view state) const {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"stand", stand},       {"stop", stop},       {"move", move}, {"jumpup2", jumpup2},
      {"jumpup3", jumpup3},   {"jumpdown", jumpdown}, {"drop", drop}, {"die", die},
      {"fly", fly},           {"attack", attack},
  };
  // Matches state names, not movement names: "jumpup2" gives "jump2", while "jump2" itself finds
  // nothing.
  for (const auto& [k, v] : rows)
    if (k == state) return v;
  return std::nullopt;
}

const RoleAsset* AssetPlayerTable::byIndex(int index) const {
  // Checked before the cast below, since index 0 would turn into a huge unsigned slot.
  if (index < 1 || index > static_cast<int>(roles.size())) return nullptr;
  return &roles[static_cast<std::size_t>(index - 1)];
}

const RoleAsset* AssetPlayerTable::byKey(std::string_view key) const {
  for (const auto& r : roles)
    if (r.key == key) return &r;
  return nullptr;
}

ENGINE_MODULE("zolvi.global.AssetGlobal", []() -> std::any { return {}; });

}  // namespace zolvi
