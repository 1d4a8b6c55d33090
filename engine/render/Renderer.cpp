#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Renderer::begin(float pixelsPerUnit, int pixelHeight) {
  toPixels_ = Affine{pixelsPerUnit, 0.f, 0.f, -pixelsPerUnit, 0.f, static_cast<float>(pixelHeight)};
  drawCalls_ = 0;
  clips_.clear();
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  if (!sdl_) return;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
}

void Renderer::end() {
  flush();
  if (!clips_.empty() && sdl_) SDL_RenderSetClipRect(sdl_, nullptr);
  clips_.clear();
}

void Renderer::pushClip(const Rect& r) {
  flush();
  Rect px = transformRect(r, toPixels_);
  // Nodes may stand anywhere (scales multiply down the tree): far beyond the screen is as good as
  // the edge, and only a value in int's range may be converted.
  auto toInt = [](float v) {
    constexpr float kFar = 1.0e8f;
    return static_cast<int>(v > -kFar ? (v < kFar ? v : kFar) : -kFar);  // NaN lands on -kFar
  };
  SDL_Rect c{toInt(std::floor(px.minX())), toInt(std::floor(px.minY())), 0, 0};
  c.w = std::max(0, toInt(std::ceil(px.maxX())) - c.x);
  c.h = std::max(0, toInt(std::ceil(px.maxY())) - c.y);
  if (!clips_.empty()) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&clips_.back(), &c, &both)) both = SDL_Rect{c.x, c.y, 0, 0};
    c = both;
  }
  clips_.push_back(c);
  if (sdl_) SDL_RenderSetClipRect(sdl_, &clips_.back());
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  if (sdl_) SDL_RenderSetClipRect(sdl_, clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::flush() {
  if (!indices_.empty() && sdl_) {
    SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

void Renderer::push(SDL_Texture* tex, const Affine& m, const Rect& rect, const float uv[4], const Color4B c[4]) {
  if (tex != batchTexture_) {
    flush();
    batchTexture_ = tex;
  }
  Affine full = toPixels_ * m;
  const Vec2 corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()},
                           {rect.maxX(), rect.maxY()}};
  // v grows downwards in the image while y grows upwards in design space.
  const float us[4] = {uv[0], uv[2], uv[0], uv[2]};
  const float vs[4] = {uv[3], uv[3], uv[1], uv[1]};
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    Vec2 p = full.apply(corners[i]);
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, {c[i].r, c[i].g, c[i].b, c[i].a}, {us[i], vs[i]}});
  }
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  for (int q : quad) indices_.push_back(base + q);
}

void Renderer::drawTexturedQuad(SDL_Texture* tex, const Affine& m, const Rect& rect, float u0, float v0, float u1,
                                float v1, Color4B colour) {
  if (!tex || colour.a == 0) return;
  const float uv[4] = {u0, v0, u1, v1};
  const Color4B c[4] = {colour, colour, colour, colour};
  push(tex, m, rect, uv, c);
}

void Renderer::drawColourQuad(const Affine& m, const Rect& rect, const Color4B corners[4]) {
  if (corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0) return;
  const float uv[4] = {0.f, 0.f, 1.f, 1.f};
  push(nullptr, m, rect, uv, corners);
}

}  // namespace engine
