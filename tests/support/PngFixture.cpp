/*
 * Fills a 32-bit RGBA surface with one colour in memory and saves it through SDL_image, freeing
 * the surface whether or not the save worked.
 */
#include "support/PngFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace support {

bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace support
