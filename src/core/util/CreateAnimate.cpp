#include "core/util/CreateAnimate.h"

#include "engine/render/TextureCache.h"

namespace core {
namespace {

// Puts the index in place of the first "%d" or "%s"; the pattern is never used as a format string.
std::string nameFor(const std::string& pattern, int index) {
  for (const char* mark : {"%d", "%s"}) {
    auto at = pattern.find(mark);
    if (at != std::string::npos) return pattern.substr(0, at) + std::to_string(index) + pattern.substr(at + 2);
  }
  return pattern;
}

}  // namespace

CreatedAnimate createAnimate(const std::string& pattern, int first, int last) {
  CreatedAnimate out;
  for (int i = first; i <= last; ++i)
    if (auto t = engine::textureCache().addImage(nameFor(pattern, i))) out.frames.push_back(t);
  out.action = engine::Animate::create(out.frames, 0.3f);
  return out;
}

}  // namespace core
