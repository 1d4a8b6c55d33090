// A frame buffer in memory drawn by SDL's software renderer: headless runs, screenshots and tests
// need no display.
#pragma once

#include "engine/render/RenderSurface.h"

namespace engine {

class OffscreenSurface : public RenderSurface {
 public:
  OffscreenSurface(int width, int height);
  ~OffscreenSurface() override;
  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Point pixelSize() const override { return surface_ ? size_ : SDL_Point{0, 0}; }
  // Any size up to the one it was made with (its textures stay); drawing fills the top-left part.
  bool resize(int width, int height) override;
  bool isHeadless() const override { return true; }
  SDL_Surface* softwarePixels() const override { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Point size_{0, 0};
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
