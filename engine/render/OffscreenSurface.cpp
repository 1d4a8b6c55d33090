/*
 * Pairs a block of memory with a software renderer that draws into it; if either cannot be made,
 * the renderer stays null and ok() reports false.
 */
#include "engine/render/OffscreenSurface.h"

#include "engine/base/Log.h"

namespace engine {

OffscreenSurface::OffscreenSurface(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) printError("offscreen surface {}x{} failed: {}", width, height, SDL_GetError());
}

OffscreenSurface::~OffscreenSurface() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
