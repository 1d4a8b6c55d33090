// Rich-text markup (a JSON list of segments or the [color=...] tags): parsed, broken into rows
// and built into a label on the scene, drawn for one frame. The first two bytes choose the row
// width and the font size, so the row breaking sees narrow and wide rows alike.
#include <string>

#include "FuzzSupport.h"
#include "core/view/RichLabel.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::fuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  core::RichLabel::Param param;
  param.rowWidth = static_cast<float>(data[0]) * 4.f;
  param.fontSize = static_cast<float>(data[1] % 64);
  param.str = std::string(fuzz::asText(data + 2, size - 2));
  // The parts on their own, with a fixed measure, then the whole label with the real font.
  auto segments = core::RichLabel::parseString(*param.str, param.font, param.fontSize);
  core::RichLabel::automaticNewline(segments, param.rowWidth, [](const std::string& c, float) { return c.size() * 0.5; });
  auto label = core::RichLabel::create(param);
  if (!label) return 0;
  engine::director().getRunningScene()->addChild(label);
  fuzz::stepFrames(1);
  label->removeFromParent();
  return 0;
}
