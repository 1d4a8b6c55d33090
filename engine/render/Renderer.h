// Turns the scene's quads into triangles for SDL_RenderGeometry. Quads arrive already carried into
// design space by their node's world transform; the renderer maps design units (origin bottom-left,
// 768 high) to pixels (origin top-left) and batches consecutive quads of one texture into one call.
// Its buffers are kept between frames, so drawing a frame allocates nothing once warm.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r = nullptr) : sdl_(r) {}
  void setTarget(SDL_Renderer* r) { sdl_ = r; }
  SDL_Renderer* sdl() const { return sdl_; }

  // Starts a frame: clears to black and sets the design-to-pixel mapping.
  void begin(float pixelsPerUnit, int pixelHeight);
  // Sends what is batched and shows the frame (the caller presents).
  void end();

  // A textured quad: the local rectangle `rect` carried by `m`, texture coordinates u0..u1, v0..v1
  // (v0 at the rectangle's top), one vertex colour. A null texture draws nothing.
  void drawTexturedQuad(SDL_Texture* tex, const Affine& m, const Rect& rect, float u0, float v0, float u1, float v1,
                        Color4B colour);
  // An untextured quad with a colour per corner: bottom-left, bottom-right, top-left, top-right.
  void drawColourQuad(const Affine& m, const Rect& rect, const Color4B corners[4]);

  // Limits drawing to a rectangle of design space (intersected with the current limit) until the
  // matching popClip.
  void pushClip(const Rect& designRect);
  void popClip();

  // Draw calls sent in the current frame (for benchmarks and tests of batching).
  int drawCalls() const { return drawCalls_; }

 private:
  void flush();
  void push(SDL_Texture* tex, const Affine& m, const Rect& rect, const float uv[4], const Color4B c[4]);

  SDL_Renderer* sdl_;
  Affine toPixels_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> clips_;
  int drawCalls_ = 0;
};

}  // namespace engine
