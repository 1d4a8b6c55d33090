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
  int w = 0, h = 0;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
  targetWidth_ = static_cast<float>(w > 0 ? w : 2 * pixelHeight);
  targetHeight_ = static_cast<float>(h > 0 ? h : pixelHeight);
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
  float us[4] = {uv[0], uv[2], uv[0], uv[2]};
  float vs[4] = {uv[3], uv[3], uv[1], uv[1]};
  Vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = full.apply(corners[i]);
  Color4B cs[4] = {c[0], c[1], c[2], c[3]};
  if (!fitGiantQuad(p, us, vs, cs)) return;
  int base = static_cast<int>(frame_.vertices.size()) - batchFirstVertex_;
  for (int i = 0; i < 4; ++i) {
    // Whole pixels: pieces that meet at a fractional edge (the nine slices of a panel, tiles in a
    // row) would otherwise each half-cover the shared pixel column and leave a faint seam.
    const float x = std::round(p[i].x), y = std::round(p[i].y);
    frame_.vertices.push_back(SDL_Vertex{{x, y}, {cs[i].r, cs[i].g, cs[i].b, cs[i].a}, {us[i], vs[i]}});
  }
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  for (int q : quad) frame_.indices.push_back(base + q);
}

bool Renderer::fitGiantQuad(Vec2 p[4], float us[4], float vs[4], Color4B cs[4]) const {
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[i].x);
    maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
  // The software renderer works on a quad's whole box, so a quad many screens wide (a layout or
  // armature number gone wild, scales multiplied down the tree) would cost gigabytes: it is cut to
  // the target when it is upright, and dropped otherwise. Quads of ordinary size pass untouched.
  const float limit = 4.f * std::max({targetWidth_, targetHeight_, 1024.f});
  if (maxX - minX <= limit && maxY - minY <= limit) return true;
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x;
  if (!upright) return false;
  const float margin = 2.f;
  const float loX = std::max(minX, -margin), hiX = std::min(maxX, targetWidth_ + margin);
  const float loY = std::max(minY, -margin), hiY = std::min(maxY, targetHeight_ + margin);
  if (loX >= hiX || loY >= hiY) return false;
  // Corner 0 to 1 runs along x, corner 0 to 2 along y; s and t are the cut's share of those runs.
  const float dx = p[1].x - p[0].x, dy = p[2].y - p[0].y;
  auto share = [](float from, float span, float a, float b, float& lo, float& hi) {
    const float sa = span != 0.f ? (a - from) / span : 0.f, sb = span != 0.f ? (b - from) / span : 1.f;
    lo = std::clamp(std::min(sa, sb), 0.f, 1.f);
    hi = std::clamp(std::max(sa, sb), 0.f, 1.f);
  };
  float s0, s1, t0, t1;
  share(p[0].x, dx, loX, hiX, s0, s1);
  share(p[0].y, dy, loY, hiY, t0, t1);
  auto mix = [](std::uint8_t a, std::uint8_t b, float f) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * f));
  };
  auto colourAt = [&](float s, float t) {
    Color4B top(mix(cs[0].r, cs[1].r, s), mix(cs[0].g, cs[1].g, s), mix(cs[0].b, cs[1].b, s), mix(cs[0].a, cs[1].a, s));
    Color4B bot(mix(cs[2].r, cs[3].r, s), mix(cs[2].g, cs[3].g, s), mix(cs[2].b, cs[3].b, s), mix(cs[2].a, cs[3].a, s));
    return Color4B(mix(top.r, bot.r, t), mix(top.g, bot.g, t), mix(top.b, bot.b, t), mix(top.a, bot.a, t));
  };
  const Vec2 origin = p[0];
  const float u0 = us[0], u1 = us[1], v0 = vs[0], v2 = vs[2];
  const float ss[4] = {s0, s1, s0, s1}, ts[4] = {t0, t0, t1, t1};
  Color4B out[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = Vec2(origin.x + dx * ss[i], origin.y + dy * ts[i]);
    us[i] = u0 + (u1 - u0) * ss[i];
    vs[i] = v0 + (v2 - v0) * ts[i];
    out[i] = colourAt(ss[i], ts[i]);
  }
  for (int i = 0; i < 4; ++i) cs[i] = out[i];
  return true;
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
