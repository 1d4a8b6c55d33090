/*
 * Reads drawn pixels back through whichever renderer the subclass supplies, either as a PNG of the
 * drawable area or as one colour.
 */
#include "engine/render/RenderSurface.h"

#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

bool RenderSurface::savePng(const std::string& path) const {
  SDL_Point size = pixelSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!shot) {
    printError("screenshot failed: {}", SDL_GetError());
    return false;
  }
  // The drawn area only: an offscreen frame made smaller keeps its buffer.
  const SDL_Rect area{0, 0, size.x, size.y};
  // The file is written only if the read succeeded; a failure of either step is logged below, and
  // the surface is freed both ways.
  bool ok = SDL_RenderReadPixels(renderer(), &area, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) printError("screenshot {} failed: {}", path, SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

SDL_Color RenderSurface::readPixel(int x, int y) const {
  // Where the read writes nothing, the result stays transparent black.
  Uint32 px = 0;
  SDL_Rect r{x, y, 1, 1};
  // The pitch is one 4-byte pixel; 0x80402010 unpacks to r 16, g 32, b 64, a 128.
  SDL_RenderReadPixels(renderer(), &r, SDL_PIXELFORMAT_ABGR8888, &px, 4);
  // ABGR8888 is R in the lowest byte.
  return SDL_Color{static_cast<Uint8>(px & 0xff), static_cast<Uint8>((px >> 8) & 0xff),
                   static_cast<Uint8>((px >> 16) & 0xff), static_cast<Uint8>((px >> 24) & 0xff)};
}

}  // namespace engine
