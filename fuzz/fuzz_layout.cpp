// A layout file: read into a widget tree, put on the running scene and drawn for one frame.
#include <string>

#include "FuzzSupport.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto root = engine::ui::LayoutReader::loadFromString(std::string(fuzz::asText(data, size)), "fuzz");
  if (!root) return 0;
  engine::director().getRunningScene()->addChild(root);
  fuzz::stepFrames(1);
  root->removeFromParent();
  return 0;
}
