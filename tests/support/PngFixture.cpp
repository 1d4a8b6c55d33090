/*
 * Turns SDL surfaces into PNG files and rendered frames back into pixel arrays that tests can
 * compare. savePng reports a failed write as a test failure, while writeSolidPng leaves it to its
 * caller. shoot delivers packed ARGB8888 whatever format the PNG decodes to, so equal channels sit
 * in equal bytes for channelDifference.
 */
#include "support/PngFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Sprite.h"
#include "support/Harness.h"

namespace support {

std::string savePng(SDL_Surface* surface, const std::string& dir, const std::string& name) {
  const std::string path = dir + "/" + name;
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
  SDL_FreeSurface(surface);
  return name;
}

std::shared_ptr<engine::Sprite> sprite(const std::string& file, float x, float y) {
  auto s = engine::Sprite::create(file);
  s->setPosition(x, y);
  return s;
}

// Takes the maximum over the four bytes, not their sum: 0xFF102030 against 0xFF142010 differs by 4
// in red and 32 in blue, giving 32.
int channelDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // The fill overwrites without blending, so a translucent colour keeps its alpha in the file.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Picture shoot(Harness& h, const std::string& name) {
  const std::string path = h.tempDir() + "/" + name;
  Picture p;
  const bool saved = h.director().saveScreenshot(path);
  EXPECT_TRUE(saved) << name;
  if (!saved) return p;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  EXPECT_NE(loaded, nullptr) << name;
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    // Rows are pitch bytes apart, which may exceed w * 4; copying just w pixels drops the padding,
    // so pixel (x, y) lands at y * w + x.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    p.pixels.insert(p.pixels.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

}  // namespace support
