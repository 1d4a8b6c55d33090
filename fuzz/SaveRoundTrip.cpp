/*
 * Writes the input as the save file, loads it, saves the tree and loads it again, ending the
 * process through fail() if a check does not hold.
 */
#include "SaveRoundTrip.h"

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/io/FileUtils.h"

namespace fuzz {

void saveRoundTrip(std::string_view fileBytes) {
  clearDataDir();
  core::resetUserData();
  const std::string path = dataDir() + core::kSaveFileName;
  if (!engine::fileUtils().writeFile(path, fileBytes)) fail("cannot write the input file");
  core::initUserData();
  if (!core::userData.is_object() || !core::userData["sysData"].is_object()) fail("the loaded tree has no settings");
  // A deep copy, so resetting and reloading the global tree leaves it intact for the comparison.
  const nlohmann::json first = core::userData;
  if (!core::saveUserData()) fail("saving the loaded tree failed");
  core::resetUserData();
  core::initUserData();
  if (core::userData != first) fail("save and reload changed the tree");
}

}  // namespace fuzz
