// An armature data file: loaded, every armature in it made and put on the scene, and every
// movement played for a few frames, so posing, sampling and the loop clock see what it holds.
#include <string>

#include "FuzzSupport.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/json/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  engine::ArmatureDataManager& manager = engine::armatureDataManager();
  manager.clear();
  if (!manager.loadFromString("ani/fuzz.json", text)) return 0;
  // The names the file holds, read the same bounded way.
  auto doc = engine::Json::decode(text);
  if (!doc || !doc->is_object() || !doc->contains("armatures") || !(*doc)["armatures"].is_object()) return 0;
  auto scene = engine::director().getRunningScene();
  int made = 0;
  for (const auto& [name, body] : (*doc)["armatures"].items()) {
    if (++made > 8) break;
    if (!manager.find(name)) continue;
    auto armature = engine::Armature::create(name);
    if (!armature) continue;
    scene->addChild(armature);
    fuzz::stepFrames(1);
    for (const std::string& movement : armature->getAnimation()->getMovementNames()) {
      armature->getAnimation()->play(movement);
      fuzz::stepFrames(3);
    }
    armature->removeFromParent();
  }
  manager.clear();
  return 0;
}
