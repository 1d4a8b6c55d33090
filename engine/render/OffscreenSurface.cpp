/*
 * Owns a 32-bit memory buffer and the software renderer that draws into it, both kept from
 * construction to destruction, while resizing changes only the size reported.
 */
#include "engine/render/OffscreenSurface.h"

#include "engine/base/Log.h"

namespace engine {

OffscreenSurface::OffscreenSurface(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A failed surface leaves the renderer null too, so this one check covers both steps.
  if (!renderer_) printError("offscreen surface {}x{} failed: {}", width, height, SDL_GetError());
  size_ = SDL_Point{width, height};
}

bool OffscreenSurface::resize(int width, int height) {
  // The limit is the buffer, not the current size: 800x600 shrunk to 400x300 can grow back.
  if (!surface_ || width > surface_->w || height > surface_->h) {
    printError("offscreen surface: {}x{} is larger than the {}x{} it was made with", width, height,
               surface_ ? surface_->w : 0, surface_ ? surface_->h : 0);
    return false;
  }
  size_ = SDL_Point{width, height};
  return true;
}

OffscreenSurface::~OffscreenSurface() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
