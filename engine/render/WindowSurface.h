// The game's window: resizable, drawn by an accelerated renderer with vsync where a GPU draws it,
// and by SDL's software renderer where the CPU would draw either (no GPU, or GL that is a software
// rasteriser), as that is the cheaper of the two there. It turns SDL's events into the engine's input events: the left
// mouse button is the one touch, Escape the back key, minimise and restore the app's background and
// foreground, and closing the window a quit. A window asked for larger than the screen opens
// smaller, with the same shape.
#pragma once

#include <string>

#include "engine/render/RenderSurface.h"

namespace engine {

class WindowSurface : public RenderSurface {
 public:
  WindowSurface(const std::string& title, int width, int height);
  ~WindowSurface() override;
  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Surface* softwarePixels() const override;
  SDL_Point pixelSize() const override;
  SDL_Point inputSize() const override;
  void pollEvents(std::vector<InputEvent>& out) override;
  void present() override;
  bool resize(int width, int height) override;
  // A window of that size, made smaller (same shape) when it would not fit the screen's usable area.
  static SDL_Point fitToScreen(int width, int height);
  // The same against a given area.
  static SDL_Point fitInside(int width, int height, int maxWidth, int maxHeight);
  bool takeRedrawRequest() override {
    bool r = redraw_;
    redraw_ = false;
    return r;
  }
  bool isHeadless() const override { return false; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool mouseDown_ = false;
  bool redraw_ = false;
};

}  // namespace engine
