// Tiny solid PNGs written into a folder put first on the resource search path, so tests that
// measure images know every size exactly.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/ResourcePath.h"

namespace coretest {

class PngFixture {
 public:
  explicit PngFixture(const std::string& dir) : dir_(dir) { engine::addSearchPath(dir_, true); }
  ~PngFixture() { engine::removeSearchPath(dir_); }
  PngFixture(const PngFixture&) = delete;
  PngFixture& operator=(const PngFixture&) = delete;

  // Writes <dir>/<name> as a w x h opaque image; false when it could not be written.
  bool write(const std::string& name, int w, int h) const {
    std::filesystem::path p = std::filesystem::path(dir_) / name;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
    const bool ok = IMG_SavePNG(s, p.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }

 private:
  std::string dir_;
};

}  // namespace coretest
