// Where frames go: a window with an accelerated, vsynced renderer, or an offscreen surface drawn by
// SDL's software renderer for headless runs and tests. The director picks one at start-up and the
// drawing code above never knows which.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual SDL_Renderer* renderer() const = 0;
  // Size of the drawable area in pixels.
  virtual SDL_Point pixelSize() const = 0;
  // Size in the units mouse coordinates come in (differs from pixels on high-density screens).
  virtual SDL_Point inputSize() const { return pixelSize(); }
  // Moves the platform's pending events into `out` (nothing to do offscreen).
  virtual void pollEvents(std::vector<InputEvent>& out) { (void)out; }
  virtual void present() {}
  // Asks for a new size in window units; false (logged) when this surface cannot take it.
  virtual bool resize(int width, int height) {
    (void)width;
    (void)height;
    return false;
  }
  // True (once) when the picture shown was lost or spoilt since the last present (the window was
  // uncovered, resized or restored, or the renderer lost its targets) and must be drawn again even
  // if nothing in the scene changed.
  virtual bool takeRedrawRequest() { return false; }
  virtual bool isHeadless() const = 0;
  // The pixels a software renderer draws the frame into, where this process can reach them (null
  // for a GPU's renderer).
  virtual SDL_Surface* softwarePixels() const { return nullptr; }
  // Writes the last drawn frame as PNG; false (logged) on failure.
  bool savePng(const std::string& path) const;
  // One pixel of the last drawn frame, in pixel coordinates from the top-left.
  SDL_Color readPixel(int x, int y) const;
};

}  // namespace engine
