#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

bool Renderer::Command::operator==(const Command& o) const {
  if (isClip != o.isClip) return false;
  if (isClip)
    return clipOn == o.clipOn &&
           (!clipOn || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
  return texture == o.texture && firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
         firstIndex == o.firstIndex && indexCount == o.indexCount;
}

void Renderer::Frame::clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

void Renderer::begin(float pixelsPerUnit, int pixelHeight) {
  toPixels_ = Affine{pixelsPerUnit, 0.f, 0.f, -pixelsPerUnit, 0.f, static_cast<float>(pixelHeight)};
  clips_.clear();
  frame_.clear();
  batchTexture_ = nullptr;
  batchFirstVertex_ = batchFirstIndex_ = 0;
}

void Renderer::end() {
  flush();
  if (!clips_.empty()) {
    clips_.clear();
    recordClip();
  }
  drawCalls_ = static_cast<int>(
      std::count_if(frame_.commands.begin(), frame_.commands.end(), [](const Command& c) { return !c.isClip; }));
}


bool Renderer::frameChanged() const {
  if (!submittedValid_) return true;
  const Frame& a = frame_;
  const Frame& b = submitted_;
  // SDL_Vertex is floats and bytes without padding, so equal bytes are equal vertices; a bitwise
  // comparison also sees a change that rounds to the same pixel, which is the safe side.
  return a.commands != b.commands || a.indices != b.indices || a.vertices.size() != b.vertices.size() ||
         (!a.vertices.empty() &&
          std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) != 0);
}

void Renderer::submit() {
  if (sdl_) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    for (const Command& c : frame_.commands) {
      if (c.isClip) {
        SDL_RenderSetClipRect(sdl_, c.clipOn ? &c.clip : nullptr);
      } else {
        SDL_RenderGeometry(sdl_, c.texture, frame_.vertices.data() + c.firstVertex, c.vertexCount,
                           frame_.indices.data() + c.firstIndex, c.indexCount);
      }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
  std::swap(frame_, submitted_);
  frame_.clear();
  submittedValid_ = true;
}

void Renderer::recordClip() {
  Command c;
  c.isClip = true;
  c.clipOn = !clips_.empty();
  if (c.clipOn) c.clip = clips_.back();
  frame_.commands.push_back(c);
}

void Renderer::pushClip(const Rect& r) {
  flush();
  Rect px = transformRect(r, toPixels_);
  SDL_Rect c{static_cast<int>(std::floor(px.minX())), static_cast<int>(std::floor(px.minY())), 0, 0};
  c.w = std::max(0, static_cast<int>(std::ceil(px.maxX())) - c.x);
  c.h = std::max(0, static_cast<int>(std::ceil(px.maxY())) - c.y);
  if (!clips_.empty()) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&clips_.back(), &c, &both)) both = SDL_Rect{c.x, c.y, 0, 0};
    c = both;
  }
  clips_.push_back(c);
  recordClip();
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  recordClip();
}

void Renderer::flush() {
  const int vertices = static_cast<int>(frame_.vertices.size());
  const int indices = static_cast<int>(frame_.indices.size());
  if (indices > batchFirstIndex_) {
    Command c;
    c.texture = batchTexture_;
    c.firstVertex = batchFirstVertex_;
    c.vertexCount = vertices - batchFirstVertex_;
    c.firstIndex = batchFirstIndex_;
    c.indexCount = indices - batchFirstIndex_;
    frame_.commands.push_back(c);
  }
  batchFirstVertex_ = vertices;
  batchFirstIndex_ = indices;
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
  int base = static_cast<int>(frame_.vertices.size()) - batchFirstVertex_;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = full.apply(corners[i]);
    frame_.vertices.push_back(SDL_Vertex{{p.x, p.y}, {c[i].r, c[i].g, c[i].b, c[i].a}, {us[i], vs[i]}});
  }
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  for (int q : quad) frame_.indices.push_back(base + q);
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
