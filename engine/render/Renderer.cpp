#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {
bool sameVertices(const SDL_Vertex* a, const SDL_Vertex* b, int n) {
  return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(SDL_Vertex)) == 0;
}
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// How long a gradient texture is kept with no frame drawing it, and how many are kept at most (a
// whole-screen one is 4 MB).
constexpr unsigned kGradientKeep = 120;
constexpr std::size_t kGradientsKept = 8;
// Kept shapes: how many, how many bytes of pixels in all, and how long one stays undrawn. A shape
// smaller than the least area costs little as triangles and would only churn the cache.
constexpr std::size_t kShapesKept = 96;
constexpr std::size_t kShapeBytes = 16u << 20;
constexpr unsigned kShapeKeep = 60;
// Pixels of room the underlay keeps around the commands over it, so that pictures bobbing a little
// stay within it.
constexpr int kUnderlayRoom = 16;
constexpr int kTurnedLeastArea = 32 * 32;
constexpr int kScaledLeastArea = 64 * 64;
// Upright pictures of turned quads, read back once for pixman to turn: how many, and their bytes.
constexpr std::size_t kTurnSourcesKept = 32;
constexpr std::size_t kTurnSourceBytes = 8u << 20;
bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// A quad's corners (bottom-left, bottom-right, top-left, top-right) make an upright rectangle.
bool isUpright(const SDL_Vertex v[4]) {
  return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
         v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x;
}
// The box of `n` points' positions (or of their texture coordinates).
struct Bounds {
  float x0, y0, x1, y1;
};
Bounds boundsOf(const SDL_Vertex* v, int n, SDL_FPoint SDL_Vertex::*point = &SDL_Vertex::position) {
  Bounds b{(v[0].*point).x, (v[0].*point).y, (v[0].*point).x, (v[0].*point).y};
  for (int i = 1; i < n; ++i) {
    const SDL_FPoint& p = v[i].*point;
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}
// `r` widened by `by` pixels on every side.
SDL_Rect grown(const SDL_Rect& r, int by) { return SDL_Rect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
// The whole pixels `n` points' positions touch; corners are whole pixels, and a pixel's margin
// covers an edge's rounding either way.
SDL_Rect pixelBox(const SDL_Vertex* v, int n) {
  const Bounds b = boundsOf(v, n);
  const int x = static_cast<int>(std::floor(b.x0)) - 1, y = static_cast<int>(std::floor(b.y0)) - 1;
  return SDL_Rect{x, y, static_cast<int>(std::ceil(b.x1)) + 1 - x, static_cast<int>(std::ceil(b.y1)) + 1 - y};
}
// Whether `inner` lies within `outer` (an empty `inner` always does).
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  if (inner.w <= 0 || inner.h <= 0) return true;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}
// True when a quad of a tw x th texture is a plain copy of texels with one tint: upright, its sides
// and texels running the same way (not mirrored), as many texels as pixels, at whole pixels and
// texels, one colour at every corner. `src` and `dst` are then the copy's rectangles.
bool plainCopy(const SDL_Vertex v[4], int tw, int th, SDL_Rect& src, SDL_Rect& dst) {
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
  const float w = v[1].position.x - v[0].position.x, h = v[2].position.y - v[0].position.y;
  const float su = (v[1].tex_coord.x - v[0].tex_coord.x) * static_cast<float>(tw);
  const float sv = (v[2].tex_coord.y - v[0].tex_coord.y) * static_cast<float>(th);
  const float sx = std::min(v[0].tex_coord.x, v[1].tex_coord.x) * static_cast<float>(tw);
  const float sy = std::min(v[0].tex_coord.y, v[2].tex_coord.y) * static_cast<float>(th);
  if (!(isUpright(v) && v[1].tex_coord.x == v[3].tex_coord.x && v[0].tex_coord.x == v[2].tex_coord.x &&
        v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y && w != 0.f && h != 0.f &&
        std::fabs(w - su) < 1e-3f && std::fabs(h - sv) < 1e-3f && whole(sx) && whole(sy) && whole(v[0].position.x) &&
        whole(v[0].position.y) && whole(w) && whole(h) && sameColour(v[0].color, v[1].color) &&
        sameColour(v[0].color, v[2].color) && sameColour(v[0].color, v[3].color)))
    return false;
  dst = SDL_Rect{static_cast<int>(std::round(std::min(v[0].position.x, v[1].position.x))),
                 static_cast<int>(std::round(std::min(v[0].position.y, v[2].position.y))),
                 static_cast<int>(std::round(std::fabs(w))), static_cast<int>(std::round(std::fabs(h)))};
  src = SDL_Rect{static_cast<int>(std::round(sx)), static_cast<int>(std::round(sy)), dst.w, dst.h};
  return true;
}
}  // namespace

bool Renderer::Command::operator==(const Command& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Clip:
      return clipOn == o.clipOn && (!clipOn || sameRect(clip, o.clip));
    case Kind::Fill:
      return sameRect(clip, o.clip) && std::memcmp(&corners[0].color, &o.corners[0].color, sizeof(SDL_Color)) == 0;
    case Kind::Gradient:
      return sameRect(clip, o.clip) && sameVertices(corners, o.corners, 4);
    case Kind::Shape:
      return sameShape(o) && sameRect(clip, o.clip) && sameColour(colour, o.colour) && blend == o.blend &&
             rotatable == o.rotatable &&
             (!rotatable || (flip == o.flip && angle == o.angle && sameRect(source, o.source) &&
                             std::memcmp(&target, &o.target, sizeof target) == 0));
    case Kind::Triangles:
      break;
  }
  return texture == o.texture && blend == o.blend && firstVertex == o.firstVertex && vertexCount == o.vertexCount &&
         firstIndex == o.firstIndex && indexCount == o.indexCount;
}

void Renderer::Command::cornersOnTarget(SDL_Vertex out[4]) const {
  for (int i = 0; i < 4; ++i) {
    out[i] = corners[i];
    out[i].position.x += static_cast<float>(clip.x);
    out[i].position.y += static_cast<float>(clip.y);
  }
}

bool Renderer::Command::sameShape(const Command& o) const {
  return kind == Kind::Shape && o.kind == Kind::Shape && texture == o.texture && serial == o.serial &&
         clip.w == o.clip.w && clip.h == o.clip.h && sameVertices(corners, o.corners, 4);
}

Renderer::~Renderer() {
  dropGradients();
  dropShapes();
}

void Renderer::setTarget(SDL_Renderer* r) {
  dropGradients();
  dropShapes();
  sdl_ = r;
  SDL_RendererInfo info{};
  software_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  submittedValid_ = false;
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
  batchBlend_ = SDL_BLENDMODE_BLEND;
  batchFirstVertex_ = batchFirstIndex_ = 0;
}

void Renderer::end() {
  flush();
  if (!clips_.empty()) {
    clips_.clear();
    recordClip();
  }
  drawCalls_ = static_cast<int>(
      std::count_if(frame_.commands.begin(), frame_.commands.end(), [](const Command& c) { return c.kind != Kind::Clip; }));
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

void Renderer::submit(bool whole) {
  ++submits_;
  if (sdl_) {
    // Gradient and shape textures are drawn before the frame starts, so the target is switched only here.
    bool madeTextures = false;
    noteHeldShapes();
    for (Command& c : frame_.commands)
      if (c.kind == Kind::Gradient) {
        gradientTexture(c);
        madeTextures = true;
      } else if (c.kind == Kind::Shape) {
        if (texturePicture(c.texture)) {
          c.turned = ownPixels();  // pixman draws it from the picture, however it is turned
        } else if (c.rotatable && ownPixels()) {
          bool made = false;
          c.turned = turnSource(c, &made) != nullptr;
          madeTextures = made || madeTextures;
        }
        c.kept = keepShape(c);
        madeTextures = c.kept || madeTextures;
      }
    if (madeTextures) SDL_SetRenderTarget(sdl_, nullptr);
    forgetPassedTurns();
    const std::size_t n = frame_.commands.size();
    const bool compared = partial_ && software_ && fastPaths_ && submittedValid_ && collectDamage();
    if (!compared) changedAt_.assign(n, submits_);
    const bool small = compared && mergedDamage(n, damage_);
    // The underlay is worth its pixels when what it holds changes in small parts and takes more than
    // one picture, once frames have gone that way for a while.
    constexpr unsigned kUnderlayAfter = 8;
    const std::size_t under = underlayEnd();
    const bool underSmall = compared && under > 0 && under < n && mergedDamage(under, underDamage_) &&
                            std::count_if(frame_.commands.begin(), frame_.commands.begin() + static_cast<std::ptrdiff_t>(under),
                                          [](const Command& c) { return c.kind != Kind::Clip; }) > 1;
    partialRun_ = small || underSmall ? partialRun_ + 1 : 0;
    wholeRun_ = small || underSmall ? 0 : wholeRun_ + 1;
    const bool layered =
        underSmall && partialRun_ > kUnderlayAfter && ownPixels() && pixels_->format->BytesPerPixel == 4;
    bool partly = !whole && small;
    SDL_Rect top{};
    if (layered) {
      // An underlay not made for these commands yet, or that does not reach where they draw now, is
      // made by drawing the frame whole. Drawn over it, a frame goes in parts however much of it
      // changed: `damage_` holds its rectangles all the same.
      top = boxOfCommands(under, n);
      partly = !whole && underlay_.upTo == under && underlay_.w == pixels_->w && underlay_.h == pixels_->h &&
               contains(underlay_.box, top);
    } else {
      underlay_.upTo = 0;  // not kept up with this frame
      if (wholeRun_ > kUnderlayAfter || !ownPixels()) underlay_ = Underlay{};
    }
    if (!partly) {
      SDL_RenderSetClipRect(sdl_, nullptr);
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
      // A frame that starts with an opaque picture over the whole target (a run's sky) hides what
      // clearing would have drawn: in software that is a whole frame of memory written for nothing.
      if (!(software_ && firstCoversTarget())) SDL_RenderClear(sdl_);
      if (layered) {
        drawCommands(nullptr, 0, under);
        SDL_RenderFlush(sdl_);
        underlay_.w = pixels_->w;
        underlay_.h = pixels_->h;
        // Only where the commands over it draw, with room for them to bob: pixels outside it never
        // show anything but the underlay's own commands, which are drawn there as they change.
        const SDL_Rect room = grown(top, kUnderlayRoom);
        const SDL_Rect all{0, 0, underlay_.w, underlay_.h};
        if (!SDL_IntersectRect(&room, &all, &underlay_.box)) underlay_.box = SDL_Rect{0, 0, 0, 0};
        const std::size_t count = static_cast<std::size_t>(underlay_.box.w) * static_cast<std::size_t>(underlay_.box.h);
        if (underlay_.pixels.capacity() < count || underlay_.pixels.capacity() > count + count / 4) {
          // The old pixels go before the new are taken, so the two are never held at once.
          std::vector<Uint32>().swap(underlay_.pixels);
          underlay_.pixels.reserve(count);
        }
        underlay_.pixels.resize(count);
        underlay_.upTo = under;
        copyUnderlay(underlay_.box, true);
        drawCommands(nullptr, under);
      } else {
        drawCommands(nullptr);
      }
      drawnPixels_ = static_cast<long long>(targetWidth_) * static_cast<long long>(targetHeight_);
    } else {
      drawnPixels_ = 0;
      auto clearTo = [this](const SDL_Rect& d) {
        SDL_RenderSetClipRect(sdl_, &d);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRect(sdl_, &d);
        SDL_RenderFlush(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
      };
      if (layered) {
        for (const SDL_Rect& d : underDamage_) {
          clearTo(d);
          drawCommands(&d, 0, under);
          SDL_RenderFlush(sdl_);
          copyUnderlay(d, true);
        }
        // Then the rest over it, wherever anything changed: the underlay's rectangles are boxes
        // around its changes, and may reach beyond the frame's.
        auto within = [](const SDL_Rect& a, const std::vector<SDL_Rect>& rects) {
          return std::any_of(rects.begin(), rects.end(), [&a](const SDL_Rect& b) { return contains(b, a); });
        };
        auto drawOver = [this, under, &within](const SDL_Rect& d) {
          drawnPixels_ += static_cast<long long>(d.w) * d.h;
          SDL_RenderFlush(sdl_);
          // Where the underlay was just drawn, the target holds it already.
          if (!within(d, underDamage_)) copyUnderlay(d, false);
          SDL_RenderSetClipRect(sdl_, &d);
          drawCommands(&d, under);
        };
        for (const SDL_Rect& d : damage_) drawOver(d);
        for (const SDL_Rect& d : underDamage_)
          if (!within(d, damage_)) drawOver(d);
      } else {
        for (const SDL_Rect& d : damage_) {
          drawnPixels_ += static_cast<long long>(d.w) * d.h;
          // The target outside the rectangle keeps the last frame's pixels, which are this frame's.
          clearTo(d);
          drawCommands(&d);
        }
      }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
  }
  forgetOldGradients();
  forgetOldShapes();
  std::swap(frame_, submitted_);
  frame_.clear();
  submittedValid_ = true;
}

void Renderer::drawCommands(const SDL_Rect* area, std::size_t first, std::size_t last) {
  // A texture's or the draw blend mode is changed only after what is queued with the old one is
  // drawn, whenever SDL reads it.
  auto setTextureBlend = [this](SDL_Texture* t, SDL_BlendMode mode) {
    SDL_BlendMode now = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(t, &now) == 0 && now == mode) return;
    SDL_RenderFlush(sdl_);
    SDL_SetTextureBlendMode(t, mode);
  };
  auto meets = [area](const SDL_Rect& r) { return !area || SDL_HasIntersection(area, &r); };
  auto setClip = [this, area](const Command& c) {
    if (!area) {
      SDL_RenderSetClipRect(sdl_, c.clipOn ? &c.clip : nullptr);
    } else if (!c.clipOn) {
      SDL_RenderSetClipRect(sdl_, area);
    } else {
      SDL_Rect both{};
      if (!SDL_IntersectRect(area, &c.clip, &both)) both = SDL_Rect{area->x, area->y, 0, 0};
      SDL_RenderSetClipRect(sdl_, &both);
    }
  };
  const std::vector<Command>& commands = frame_.commands;
  last = std::min(last, commands.size());
  // Starting part way, the clip is the one the commands before set.
  for (std::size_t i = std::min(first, last); i-- > 0;)
    if (commands[i].kind == Kind::Clip) {
      setClip(commands[i]);
      break;
    }
  for (std::size_t i = first; i < last; ++i) {
    const Command& c = commands[i];
    switch (c.kind) {
      case Kind::Clip:
        setClip(c);
        break;
      case Kind::Triangles:
        if (const KeptPicture* image = texturePicture(c.texture)) {
          drawPictureQuads(c, area, *image);
          break;
        }
        if (c.texture) setTextureBlend(c.texture, c.blend);
        if (c.texture && software_ && fastPaths_ && shapeCopies_ && c.vertexCount % 4 == 0 &&
            c.indexCount == c.vertexCount / 4 * 6)
          drawQuadsAsCopies(c, area);
        else
          SDL_RenderGeometry(sdl_, c.texture, frame_.vertices.data() + c.firstVertex, c.vertexCount,
                             frame_.indices.data() + c.firstIndex, c.indexCount);
        break;
      case Kind::Fill: {
        if (!meets(c.clip)) break;
        const SDL_Color& k = c.corners[0].color;
        SDL_RenderFlush(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, k.r, k.g, k.b, k.a);
        SDL_RenderFillRect(sdl_, &c.clip);
        SDL_RenderFlush(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        break;
      }
      case Kind::Gradient:
        if (!meets(c.clip)) break;
        if (SDL_Texture* t = findGradient(c)) {
          SDL_RenderCopy(sdl_, t, nullptr, &c.clip);
        } else {
          // No texture to keep it in: drawn as the triangles it is.
          const int quad[6] = {0, 1, 2, 2, 1, 3};
          SDL_Vertex v[4];
          c.cornersOnTarget(v);
          SDL_RenderGeometry(sdl_, nullptr, v, 4, quad, 6);
        }
        break;
      case Kind::Shape: {
        // A rotated copy may reach a pixel beyond the box of its rounded corners.
        if (meets(grown(c.clip, 2))) drawShape(c);
        break;
      }
    }
  }
}

bool Renderer::collectDamage() {
  const Frame& now = frame_;
  const Frame& was = submitted_;
  changes_.clear();
  const std::size_t n = now.commands.size();
  std::size_t command = 0;
  auto allChanged = [this, n] {
    changedAt_.assign(n, submits_);
    return false;
  };
  if (n != was.commands.size() || changedAt_.size() != n) return allChanged();
  auto add = [this, &command](const SDL_Rect& r) { changes_.push_back(Change{command, r}); };
  auto box = [&add](const SDL_Vertex* v, int count) { add(pixelBox(v, count)); };
  for (; command < n; ++command) {
    const Command& a = now.commands[command];
    const Command& b = was.commands[command];
    const std::size_t before = changes_.size();
    if (a.kind != b.kind) {
      // A picture that stops being a plain copy (a button pulsing bigger) changes all it covers.
      if (a.kind == Kind::Clip || b.kind == Kind::Clip) return allChanged();
      for (const auto& [frame, c] : {std::pair<const Frame*, const Command*>{&now, &a}, {&was, &b}}) {
        if (c->kind != Kind::Triangles)
          add(grown(c->clip, 2));
        else if (c->vertexCount > 0)
          box(frame->vertices.data() + c->firstVertex, c->vertexCount);
      }
      changedAt_[command] = submits_;
      continue;
    }
    switch (a.kind) {
      case Kind::Clip:
        if (!(a == b)) return allChanged();
        break;
      case Kind::Fill:
      case Kind::Gradient:
        if (!(a == b)) {
          add(a.clip);
          add(b.clip);
        }
        break;
      case Kind::Shape:
        // A shape first copied from its kept texture this frame may differ by a rounding.
        if (!(a == b) || a.kept != b.kept) {
          add(grown(a.clip, 2));
          add(grown(b.clip, 2));
        }
        break;
      case Kind::Triangles: {
        if (a.texture != b.texture || a.blend != b.blend || a.vertexCount != b.vertexCount ||
            a.indexCount != b.indexCount || a.vertexCount % 4 != 0 ||
            !std::equal(now.indices.begin() + a.firstIndex, now.indices.begin() + a.firstIndex + a.indexCount,
                        was.indices.begin() + b.firstIndex))
          return allChanged();
        const SDL_Vertex* va = now.vertices.data() + a.firstVertex;
        const SDL_Vertex* vb = was.vertices.data() + b.firstVertex;
        for (int q = 0; q < a.vertexCount; q += 4)
          if (!sameVertices(va + q, vb + q, 4)) {
            box(va + q, 4);
            box(vb + q, 4);
          }
        break;
      }
    }
    if (changes_.size() > before) changedAt_[command] = submits_;
    if (changes_.size() > 256) return allChanged();
  }
  return true;
}

bool Renderer::mergedDamage(std::size_t last, std::vector<SDL_Rect>& out) const {
  // Only what lies on the target, merged with its neighbours: each rectangle draws the frame's
  // commands once more, so a few large ones cost less than many small ones.
  const SDL_Rect target{0, 0, static_cast<int>(targetWidth_), static_cast<int>(targetHeight_)};
  out.clear();
  for (const Change& change : changes_) {
    SDL_Rect c{};
    if (change.command < last && SDL_IntersectRect(&change.rect, &target, &c))
      out.push_back(c);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < out.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < out.size() && !merged; ++j) {
        const SDL_Rect near = grown(out[i], 24);
        if (SDL_HasIntersection(&near, &out[j])) {
          SDL_UnionRect(&out[i], &out[j], &out[i]);
          out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
  if (out.size() > 8) {
    SDL_Rect all = out[0];
    for (const SDL_Rect& r : out) SDL_UnionRect(&all, &r, &all);
    out.assign(1, all);
  }
  long long area = 0;
  for (const SDL_Rect& r : out) area += static_cast<long long>(r.w) * r.h;
  // Most of the target changed (the run scrolls): one whole frame is cheaper than its pieces.
  return area * 10 <= static_cast<long long>(target.w) * target.h * 6;
}

std::size_t Renderer::underlayEnd() const {
  // The last commands, each of which changed within the last few frames: pictures bobbing on top
  // of the rest. A button that pulses now and then joins them only while it pulses.
  constexpr unsigned kRecent = 8;
  std::size_t end = changedAt_.size();
  while (end > 0 && submits_ - changedAt_[end - 1] <= kRecent) --end;
  return end;
}

SDL_Rect Renderer::boxOfCommands(std::size_t first, std::size_t last) const {
  // On the target, as the damage of a change would count them.
  SDL_Rect out{0, 0, 0, 0};
  bool any = false;
  const SDL_Rect target{0, 0, static_cast<int>(targetWidth_), static_cast<int>(targetHeight_)};
  for (std::size_t i = first; i < last && i < frame_.commands.size(); ++i) {
    const Command& c = frame_.commands[i];
    SDL_Rect r{};
    if (c.kind == Kind::Clip) continue;
    if (c.kind == Kind::Triangles) {
      if (c.vertexCount <= 0) continue;
      r = pixelBox(frame_.vertices.data() + c.firstVertex, c.vertexCount);
    } else {
      r = c.kind == Kind::Shape ? grown(c.clip, 2) : c.clip;
    }
    SDL_Rect on{};
    if (!SDL_IntersectRect(&r, &target, &on)) continue;
    if (any)
      SDL_UnionRect(&out, &on, &out);
    else
      out = on;
    any = true;
  }
  return out;
}

void Renderer::copyUnderlay(const SDL_Rect& r, bool save) {
  SDL_Rect on{};
  if (!SDL_IntersectRect(&r, &underlay_.box, &on)) return;
  auto* base = static_cast<Uint8*>(pixels_->pixels);
  for (int y = on.y; y < on.y + on.h; ++y) {
    Uint32* target = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * pixels_->pitch) + on.x;
    Uint32* kept = underlay_.pixels.data() +
                   static_cast<std::size_t>(y - underlay_.box.y) * static_cast<std::size_t>(underlay_.box.w) +
                   static_cast<std::size_t>(on.x - underlay_.box.x);
    if (save)
      std::memcpy(kept, target, static_cast<std::size_t>(on.w) * sizeof(Uint32));
    else
      std::memcpy(target, kept, static_cast<std::size_t>(on.w) * sizeof(Uint32));
  }
}

SDL_Texture* Renderer::findGradient(const Command& c) {
  for (CachedGradient& g : gradients_)
    if (g.w == c.clip.w && g.h == c.clip.h && sameVertices(g.corners, c.corners, 4)) {
      g.lastUsed = submits_;
      return g.texture;
    }
  return nullptr;
}

SDL_Texture* Renderer::beginKeptTexture(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  if (SDL_SetRenderTarget(sdl_, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  return t;
}

SDL_Texture* Renderer::gradientTexture(const Command& c) {
  if (SDL_Texture* kept = findGradient(c)) return kept;
  // Only a gradient the frame before drew too is kept: one that changes every frame (a fade) would
  // cost a texture a frame for nothing.
  const bool steady = submittedValid_ && std::any_of(submitted_.commands.begin(), submitted_.commands.end(),
                                                     [&c](const Command& o) { return o == c; });
  if (!steady) return nullptr;
  if (gradients_.size() >= kGradientsKept) {
    auto oldest = std::min_element(gradients_.begin(), gradients_.end(), [](const CachedGradient& a, const CachedGradient& b) {
      return a.lastUsed < b.lastUsed;
    });
    if (oldest->generation == rendererGeneration()) SDL_DestroyTexture(oldest->texture);
    gradients_.erase(oldest);
  }
  SDL_Texture* t = beginKeptTexture(c.clip.w, c.clip.h);
  if (!t) return nullptr;
  // The same triangles the frame would draw, drawn once: the texture holds the very pixels.
  const int quad[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(sdl_, nullptr, c.corners, 4, quad, 6);
  SDL_RenderFlush(sdl_);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  CachedGradient g;
  std::memcpy(g.corners, c.corners, sizeof g.corners);
  g.w = c.clip.w;
  g.h = c.clip.h;
  g.texture = t;
  g.generation = rendererGeneration();
  g.lastUsed = submits_;
  gradients_.push_back(g);
  return t;
}

void Renderer::forgetOldGradients() {
  std::erase_if(gradients_, [this](const CachedGradient& g) {
    if (submits_ - g.lastUsed <= kGradientKeep) return false;
    if (g.generation == rendererGeneration()) SDL_DestroyTexture(g.texture);
    return true;
  });
}

void Renderer::dropGradients() {
  // A texture of a renderer already destroyed went with it.
  for (const CachedGradient& g : gradients_)
    if (g.generation == rendererGeneration()) SDL_DestroyTexture(g.texture);
  gradients_.clear();
}

std::size_t Renderer::cachedShapeBytes() const {
  std::size_t bytes = 0;
  for (const CachedShape& s : shapes_) bytes += static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4u;
  return bytes;
}

std::size_t Renderer::turnSourceBytes() const {
  std::size_t bytes = 0;
  for (const TurnSource& t : turnSources_)
    bytes += static_cast<std::size_t>(t.source.w) * static_cast<std::size_t>(t.source.h) * 4u;
  return bytes;
}

bool Renderer::ownPixels() const { return software_ && KeptPicture::canDrawOn(pixels_); }

void Renderer::noteHeldShapes() {
  if (!submittedValid_) return;
  for (Command& c : frame_.commands) {
    if (c.kind != Kind::Shape) continue;
    const Command* before = nullptr;
    for (const Command& o : submitted_.commands) {
      if (o.sameShape(c)) {
        c.held = o.held + 1;
        before = nullptr;
        break;
      }
      if (o.kind == Kind::Shape && o.texture == c.texture && o.serial == c.serial) before = &o;
    }
    c.stepping = before && before->held >= 2;
  }
}

void Renderer::forgetPassedTurns() {
  // A turn taken in steps (the title's shine) leaves a kept picture of every step behind: those of
  // the steps that passed, whose texture this frame draws in another shape and not in theirs, go at
  // once instead of after a while.
  std::erase_if(shapes_, [this](const CachedShape& s) {
    if (!s.turned || s.lastUsed == submits_) return false;
    return std::any_of(frame_.commands.begin(), frame_.commands.end(), [&s](const Command& c) {
      return c.kind == Kind::Shape && c.texture == s.source && c.serial == s.serial;
    });
  });
}

KeptPicture* Renderer::turnSource(const Command& c, bool* made) {
  for (TurnSource& t : turnSources_)
    if (t.texture == c.texture && t.serial == c.serial && sameRect(t.source, c.source)) {
      t.lastUsed = submits_;
      return t.picture.get();
    }
  const std::size_t bytes = static_cast<std::size_t>(c.source.w) * static_cast<std::size_t>(c.source.h) * 4u;
  if (bytes > kTurnSourceBytes / 2) return nullptr;
  while (!turnSources_.empty() &&
         (turnSources_.size() >= kTurnSourcesKept || turnSourceBytes() + bytes > kTurnSourceBytes)) {
    auto oldest = std::min_element(turnSources_.begin(), turnSources_.end(),
                                   [](const TurnSource& a, const TurnSource& b) { return a.lastUsed < b.lastUsed; });
    if (oldest->lastUsed == submits_) return nullptr;
    turnSources_.erase(oldest);
  }
  // The part of the texture the quad shows, upright at its own size, read back once.
  SDL_Texture* t = beginKeptTexture(c.source.w, c.source.h);
  if (!t) return nullptr;
  *made = true;
  drawUnblended(c.texture, [&] { SDL_RenderCopy(sdl_, c.texture, &c.source, nullptr); });
  TurnSource ts;
  ts.picture = readBack(c.source.w, c.source.h);
  SDL_DestroyTexture(t);
  if (!ts.picture) return nullptr;
  ts.texture = c.texture;
  ts.serial = c.serial;
  ts.source = c.source;
  ts.lastUsed = submits_;
  turnSources_.push_back(std::move(ts));
  return turnSources_.back().picture.get();
}

void Renderer::drawUnblended(SDL_Texture* texture, const std::function<void()>& draw) {
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_BlendMode was = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &was);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  draw();
  SDL_RenderFlush(sdl_);
  SDL_SetTextureBlendMode(texture, was);
}

std::unique_ptr<KeptPicture> Renderer::readBack(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return nullptr;
  return KeptPicture::fromArgb(px.data(), w * 4, w, h);
}

namespace {
// The map taking three points of the target (X, Y) to three points of a picture (U, V).
bool mapThrough(const double X[3], const double Y[3], const double U[3], const double V[3], KeptPicture::Map& m) {
  const double s00 = X[1] - X[0], s01 = X[2] - X[0], s10 = Y[1] - Y[0], s11 = Y[2] - Y[0];
  const double det = s00 * s11 - s01 * s10;
  if (std::fabs(det) < 1e-9) return false;
  const double i00 = s11 / det, i01 = -s01 / det, i10 = -s10 / det, i11 = s00 / det;
  const double t00 = U[1] - U[0], t01 = U[2] - U[0], t10 = V[1] - V[0], t11 = V[2] - V[0];
  m.a = t00 * i00 + t01 * i10;
  m.b = t00 * i01 + t01 * i11;
  m.d = t10 * i00 + t11 * i10;
  m.e = t10 * i01 + t11 * i11;
  m.c = U[0] - (m.a * X[0] + m.b * Y[0]);
  m.f = V[0] - (m.d * X[0] + m.e * Y[0]);
  return true;
}
}  // namespace

bool Renderer::pictureMap(SDL_Texture* texture, const SDL_Vertex v[4], KeptPicture::Map& m, SDL_Rect& part) const {
  int tw = 0, th = 0;
  if (!textureSize(texture, &tw, &th) || tw <= 0 || th <= 0) return false;
  // The texels the quad shows: its texture coordinates' box, in whole texels.
  const Bounds tex = boundsOf(v, 4, &SDL_Vertex::tex_coord);
  const auto texel = [](float f, int size, bool up) {
    const float t = f * static_cast<float>(size);
    const float r = std::round(t);
    const int i = static_cast<int>(std::fabs(t - r) < 1e-3f ? r : up ? std::ceil(t) : std::floor(t));
    return std::clamp(i, 0, size);
  };
  const int x0 = texel(tex.x0, tw, false), x1 = texel(tex.x1, tw, true), y0 = texel(tex.y0, th, false),
            y1 = texel(tex.y1, th, true);
  if (x1 <= x0 || y1 <= y0) return false;
  part = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  double X[3], Y[3], U[3], V[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = v[i].position.x;
    Y[i] = v[i].position.y;
    U[i] = static_cast<double>(v[i].tex_coord.x) * tw - x0;
    V[i] = static_cast<double>(v[i].tex_coord.y) * th - y0;
  }
  return mapThrough(X, Y, U, V, m);
}

bool Renderer::readyForPixman(SDL_Rect& clip) {
  if (!ownPixels() || SDL_GetRenderTarget(sdl_) != nullptr) return false;
  // What SDL queued before goes first.
  SDL_RenderFlush(sdl_);
  clip = SDL_Rect{0, 0, pixels_->w, pixels_->h};
  if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
  return true;
}

void Renderer::drawPictureQuads(const Command& c, const SDL_Rect* area, const KeptPicture& image) {
  // Drawn by pixman alone, over what SDL queued before, each quad copied when it stands upright at
  // the picture's size and mapped otherwise.
  SDL_Rect clip{};
  if (c.vertexCount % 4 != 0 || !readyForPixman(clip)) return;
  const SDL_Vertex* vs = frame_.vertices.data() + c.firstVertex;
  for (int q = 0; q < c.vertexCount / 4; ++q) {
    const SDL_Vertex* v = vs + q * 4;
    const Bounds b = boundsOf(v, 4);
    const SDL_Rect box{static_cast<int>(std::floor(b.x0)), static_cast<int>(std::floor(b.y0)),
                       static_cast<int>(std::ceil(b.x1) - std::floor(b.x0)),
                       static_cast<int>(std::ceil(b.y1) - std::floor(b.y0))};
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&box, &clip, &shown) || (area && !SDL_HasIntersection(area, &shown))) continue;
    SDL_Rect src{}, dst{};
    if (plainCopy(v, image.width(), image.height(), src, dst)) {
      // The whole picture placed so that the quad's texels land on it, shown only within the quad.
      image.drawOn(pixels_, dst.x - src.x, dst.y - src.y, shown, v[0].color, c.blend != SDL_BLENDMODE_NONE);
      continue;
    }
    KeptPicture::Map m;
    SDL_Rect part{};
    if (pictureMap(c.texture, v, m, part)) image.drawMapped(pixels_, m, box, shown, v[0].color, &part);
  }
}

bool Renderer::turnMap(const Command& c, KeptPicture::Map& m) const {
  // The quad's corners 0, 1 and 2 on the target and in the texels of its turn source; the map takes
  // the first to the second.
  int tw = 0, th = 0;
  if (!textureSize(c.texture, &tw, &th)) return false;
  double X[3], Y[3], U[3], V[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = static_cast<double>(c.corners[i].position.x) + c.clip.x;
    Y[i] = static_cast<double>(c.corners[i].position.y) + c.clip.y;
    U[i] = static_cast<double>(c.corners[i].tex_coord.x) * tw - c.source.x;
    V[i] = static_cast<double>(c.corners[i].tex_coord.y) * th - c.source.y;
  }
  return mapThrough(X, Y, U, V, m);
}

Renderer::CachedShape* Renderer::findShape(const Command& c) {
  for (CachedShape& s : shapes_)
    if (s.source == c.texture && s.serial == c.serial && s.w == c.clip.w && s.h == c.clip.h &&
        sameVertices(s.corners, c.corners, 4)) {
      s.lastUsed = submits_;
      return &s;
    }
  return nullptr;
}

bool Renderer::keepShape(const Command& c) {
  if (findShape(c)) return true;
  // Only a shape the frame before drew too is kept: one that turns every frame would cost a
  // texture a frame and draw its triangles twice. A turn taken in steps that pixman draws is kept
  // from the first frame of a step: turning it into a picture of its own costs what drawing it
  // turned does, and the picture serves the frames the step stands.
  if (c.held < 2 && !(c.turned && c.stepping)) return false;
  const std::size_t bytes = static_cast<std::size_t>(c.clip.w) * static_cast<std::size_t>(c.clip.h) * 4u;
  if (bytes > kShapeBytes / 2) return false;
  // Room is made by dropping the shapes drawn longest ago, but never one this frame draws.
  while (!shapes_.empty() && (shapes_.size() >= kShapesKept || cachedShapeBytes() + bytes > kShapeBytes)) {
    auto oldest = std::min_element(shapes_.begin(), shapes_.end(), [](const CachedShape& a, const CachedShape& b) {
      return a.lastUsed < b.lastUsed;
    });
    if (oldest->lastUsed == submits_) return false;
    if (oldest->texture && oldest->generation == rendererGeneration()) SDL_DestroyTexture(oldest->texture);
    shapes_.erase(oldest);
  }
  CachedShape s;
  s.source = c.texture;
  s.serial = c.serial;
  std::memcpy(s.corners, c.corners, sizeof s.corners);
  s.w = c.clip.w;
  s.h = c.clip.h;
  s.generation = rendererGeneration();
  s.lastUsed = submits_;
  if (c.turned) {
    // Turned by pixman into a picture of its own, as it shows when pixman turns it every frame: it
    // looks the same still and turning.
    KeptPicture::Map m;
    bool unused = false;
    SDL_Vertex v[4];
    SDL_Rect part{};
    c.cornersOnTarget(v);
    if (const KeptPicture* image = texturePicture(c.texture)) {
      if (pictureMap(c.texture, v, m, part)) s.picture = image->mapped(m, c.clip.x, c.clip.y, c.clip.w, c.clip.h, &part);
    } else if (KeptPicture* from = turnSource(c, &unused); from && turnMap(c, m)) {
      s.picture = from->mapped(m, c.clip.x, c.clip.y, c.clip.w, c.clip.h);
    }
    if (!s.picture) return false;
    s.turned = true;
    shapes_.push_back(std::move(s));
    return true;
  }
  SDL_Texture* t = beginKeptTexture(c.clip.w, c.clip.h);
  if (!t) return false;
  // The quad's own triangles, in white and without blending, so the texture holds the very texels
  // the frame would have blended; the copy adds the tint, the opacity and the blend.
  drawUnblended(c.texture, [&] {
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(sdl_, c.texture, c.corners, 4, quad, 6);
  });
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  s.texture = t;
  if (ownPixels()) {
    // Read back once and kept in pixman's form only: the SDL texture goes.
    s.picture = readBack(s.w, s.h);
    if (s.picture) {
      SDL_DestroyTexture(t);
      s.texture = nullptr;
    }
  }
  shapes_.push_back(std::move(s));
  return true;
}

void Renderer::drawShape(const Command& c) {
  CachedShape* shape = findShape(c);
  if (const KeptPicture* image = texturePicture(c.texture)) {
    // Only pixman can draw it: from its kept copy, or mapped from the image's picture.
    SDL_Rect clip{};
    if (!readyForPixman(clip)) return;
    if (shape && shape->picture) {
      shape->picture->drawOn(pixels_, c.clip.x, c.clip.y, clip, c.colour, c.blend != SDL_BLENDMODE_NONE);
      return;
    }
    SDL_Vertex v[4];
    c.cornersOnTarget(v);
    KeptPicture::Map m;
    SDL_Rect part{};
    const SDL_Rect reach{c.clip.x - 1, c.clip.y - 1, c.clip.w + 2, c.clip.h + 2};
    if (pictureMap(c.texture, v, m, part)) image->drawMapped(pixels_, m, reach, clip, c.colour, &part);
    return;
  }
  KeptPicture* turning = nullptr;
  if (!shape && c.turned) {
    bool unused = false;
    turning = turnSource(c, &unused);
  }
  if ((shape && shape->picture) || turning) {
    // What SDL queued before it is drawn first: the picture goes on top of it.
    SDL_RenderFlush(sdl_);
    SDL_Rect clip{0, 0, pixels_ ? pixels_->w : 0, pixels_ ? pixels_->h : 0};
    if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
    const bool onTarget = SDL_GetRenderTarget(sdl_) == nullptr;
    KeptPicture::Map m;
    if (onTarget && shape &&
        shape->picture->drawOn(pixels_, c.clip.x, c.clip.y, clip, c.colour, c.blend != SDL_BLENDMODE_NONE))
      return;
    if (onTarget && turning && turnMap(c, m) && turning->drawMapped(pixels_, m, c.clip, clip, c.colour)) return;
    shape = nullptr;  // the pixels went away: drawn as if it were not kept
  }
  SDL_Texture* kept = shape ? shape->texture : nullptr;
  SDL_Texture* t = kept ? kept : c.rotatable ? c.texture : nullptr;
  if (!t) {
    // Neither kept nor a plain turn: the triangles it is.
    const int quad[6] = {0, 1, 2, 2, 1, 3};
    SDL_Vertex v[4];
    c.cornersOnTarget(v);
    for (SDL_Vertex& corner : v) corner.color = c.colour;
    SDL_BlendMode now = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(c.texture, &now) != 0 || now != SDL_BLENDMODE_BLEND) {
      SDL_RenderFlush(sdl_);
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(sdl_, c.texture, v, 4, quad, 6);
    return;
  }
  // The texture's tint and opacity are read when the copy is drawn, so the copy is flushed before
  // they go back to white for the triangles that use the same texture.
  const bool tinted = !sameColour(c.colour, SDL_Color{255, 255, 255, 255});
  const SDL_BlendMode blend = kept ? c.blend : SDL_BLENDMODE_BLEND;
  SDL_BlendMode now = SDL_BLENDMODE_INVALID;
  const bool reblend = SDL_GetTextureBlendMode(t, &now) != 0 || now != blend;
  if (tinted || reblend) SDL_RenderFlush(sdl_);
  if (reblend) SDL_SetTextureBlendMode(t, blend);
  if (tinted) {
    SDL_SetTextureColorMod(t, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(t, c.colour.a);
  }
  if (kept)
    SDL_RenderCopy(sdl_, t, nullptr, &c.clip);
  else
    SDL_RenderCopyExF(sdl_, t, &c.source, &c.target, c.angle, nullptr, c.flip);
  if (tinted) {
    SDL_RenderFlush(sdl_);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
}

void Renderer::forgetOldShapes() {
  std::erase_if(shapes_, [this](const CachedShape& s) {
    if (submits_ - s.lastUsed <= kShapeKeep) return false;
    if (s.texture && s.generation == rendererGeneration()) SDL_DestroyTexture(s.texture);
    return true;
  });
  std::erase_if(turnSources_, [this](const TurnSource& t) { return submits_ - t.lastUsed > kShapeKeep; });
}

void Renderer::dropShapes() {
  for (const CachedShape& s : shapes_)
    if (s.texture && s.generation == rendererGeneration()) SDL_DestroyTexture(s.texture);
  shapes_.clear();
  turnSources_.clear();
}

bool Renderer::recordShape(SDL_Texture* tex, const SDL_Vertex v[4], const Vec2 p[4], const float us[4],
                           const float vs[4], Color4B colour) {
  const auto [x0, y0, x1, y1] = boundsOf(v, 4);
  int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  const bool upright = isUpright(v);
  int tw = 0, th = 0;
  if (!textureSize(tex, &tw, &th) || tw <= 0 || th <= 0) return false;
  // The part of the texture the quad shows, in texels, and whether it is whole texels.
  const float su = std::fabs(us[1] - us[0]) * static_cast<float>(tw), sv = std::fabs(vs[0] - vs[2]) * static_cast<float>(th);
  if (upright) {
    // An upright copy at its texture's size is a plain copy already.
    if (std::fabs(static_cast<float>(w) - su) < 0.5f && std::fabs(static_cast<float>(h) - sv) < 0.5f) return false;
    if (w * h < kScaledLeastArea) return false;
  } else if (w * h < kTurnedLeastArea) {
    return false;
  }
  Command c;
  c.kind = Kind::Shape;
  c.texture = tex;
  c.serial = textureSerial(tex);
  c.colour = SDL_Color{colour.r, colour.g, colour.b, colour.a};
  // An opaque picture scaled upright and untinted covers its box: its copy needs no blending.
  c.blend = upright && isOpaqueTexture(tex) && colour == Color4B(255, 255, 255, 255) ? SDL_BLENDMODE_NONE
                                                                                       : SDL_BLENDMODE_BLEND;
  // A shape larger than the target (a glow scaled over the whole screen) keeps only what lies on
  // the target: its corners then say where it stands as well, so it is kept only while it stays.
  float ox = x0, oy = y0;
  if (static_cast<float>(w) * static_cast<float>(h) > targetWidth_ * targetHeight_) {
    ox = std::max(x0, 0.f);
    oy = std::max(y0, 0.f);
    w = static_cast<int>(std::min(x1, targetWidth_) - ox);
    h = static_cast<int>(std::min(y1, targetHeight_) - oy);
    if (w <= 0 || h <= 0) return false;
  }
  c.clip = SDL_Rect{static_cast<int>(ox), static_cast<int>(oy), w, h};
  for (int i = 0; i < 4; ++i) {
    c.corners[i] = v[i];
    c.corners[i].position.x -= ox;
    c.corners[i].position.y -= oy;
    c.corners[i].color = SDL_Color{255, 255, 255, 255};
  }
  if (!upright) {
    // SDL's rotated copy turns an upright rectangle about its centre, flipping it first: that is
    // any quad whose sides stay at right angles, taking whole texels of its texture.
    const Vec2 ex(p[1].x - p[0].x, p[1].y - p[0].y), down(p[0].x - p[2].x, p[0].y - p[2].y);
    const float lx = std::hypot(ex.x, ex.y), ly = std::hypot(down.x, down.y);
    const float sx = std::min(us[0], us[1]) * static_cast<float>(tw), sy = std::min(vs[0], vs[2]) * static_cast<float>(th);
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
    const bool square = lx > 0.f && ly > 0.f && std::fabs(ex.x * down.x + ex.y * down.y) <= 1e-3f * lx * ly;
    // The picture's x runs along `ex` when u grows left to right, its y along `down` when v grows
    // top to bottom; the turn brings x in place, and a y then pointing the wrong way is a mirror.
    const float ax = us[1] >= us[0] ? ex.x : -ex.x, ay = us[1] >= us[0] ? ex.y : -ex.y;
    const float bx = vs[0] >= vs[2] ? down.x : -down.x, by = vs[0] >= vs[2] ? down.y : -down.y;
    // A mirrored picture is left to the triangles: SDL's flip puts it a pixel away from them.
    const bool mirrored = ax * by - ay * bx < 0.f;
    if (square && !mirrored && whole(sx) && whole(sy) && whole(su) && whole(sv) && su >= 1.f && sv >= 1.f) {
      c.rotatable = true;
      c.angle = std::atan2(static_cast<double>(ay), static_cast<double>(ax)) * 180.0 / 3.14159265358979323846;
      c.flip = ax * by - ay * bx < 0.f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
      c.source = SDL_Rect{static_cast<int>(std::round(sx)), static_cast<int>(std::round(sy)),
                          static_cast<int>(std::round(su)), static_cast<int>(std::round(sv))};
      // About the centre of the corners the triangles would use, in whole pixels: the software
      // renderer cuts a fraction off the rectangle's place, which would move the picture.
      const float cx = (v[0].position.x + v[1].position.x + v[2].position.x + v[3].position.x) / 4.f;
      const float cy = (v[0].position.y + v[1].position.y + v[2].position.y + v[3].position.y) / 4.f;
      const float rw = std::round(lx), rh = std::round(ly);
      c.target = SDL_FRect{std::round(cx - rw / 2.f), std::round(cy - rh / 2.f), rw, rh};
    }
  }
  flush();
  frame_.commands.push_back(c);
  return true;
}

void Renderer::recordRect(Kind kind, const SDL_Vertex v[4]) {
  flush();
  Command c;
  c.kind = kind;
  const float x0 = std::min(v[0].position.x, v[1].position.x), y0 = std::min(v[0].position.y, v[2].position.y);
  const float x1 = std::max(v[0].position.x, v[1].position.x), y1 = std::max(v[0].position.y, v[2].position.y);
  c.clip = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  for (int i = 0; i < 4; ++i) {
    c.corners[i] = v[i];
    c.corners[i].position.x -= x0;
    c.corners[i].position.y -= y0;
  }
  frame_.commands.push_back(c);
}

void Renderer::recordClip() {
  Command c;
  c.kind = Kind::Clip;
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

bool Renderer::firstCoversTarget() const {
  for (const Command& c : frame_.commands) {
    if (c.kind == Kind::Clip) {
      if (c.clipOn) return false;
      continue;
    }
    const SDL_Rect whole{0, 0, static_cast<int>(targetWidth_), static_cast<int>(targetHeight_)};
    SDL_Rect covered{};
    if (!SDL_IntersectRect(&c.clip, &whole, &covered) || !sameRect(covered, whole)) return false;
    if (c.kind == Kind::Fill) return c.corners[0].color.a == 255;
    return c.kind == Kind::Shape && c.blend == SDL_BLENDMODE_NONE;
  }
  return false;
}

void Renderer::drawQuadsAsCopies(const Command& c, const SDL_Rect* area) {
  // SDL's software renderer draws triangles pixel by pixel even where they make an upright quad at
  // its texture's size, for eight times what copying the same texels costs: such quads are copied,
  // the rest of the batch stays triangles (kept together between copies, in their order).
  int tw = 0, th = 0;
  textureSize(c.texture, &tw, &th);
  const SDL_Vertex* vs = frame_.vertices.data() + c.firstVertex;
  const int* is = frame_.indices.data() + c.firstIndex;
  SDL_Color mod{255, 255, 255, 255};
  SDL_GetTextureColorMod(c.texture, &mod.r, &mod.g, &mod.b);
  SDL_GetTextureAlphaMod(c.texture, &mod.a);
  int pending = -1;  // the first quad of triangles not yet sent
  auto white = [&] {
    if (sameColour(mod, SDL_Color{255, 255, 255, 255})) return;
    SDL_RenderFlush(sdl_);
    mod = SDL_Color{255, 255, 255, 255};
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
  };
  auto sendTriangles = [&](int upTo) {
    if (pending < 0) return;
    white();
    SDL_RenderGeometry(sdl_, c.texture, vs, c.vertexCount, is + pending * 6, (upTo - pending) * 6);
    pending = -1;
  };
  const int quads = c.vertexCount / 4;
  for (int q = 0; q < quads; ++q) {
    const SDL_Vertex* v = vs + q * 4;
    const int* qi = is + q * 6;
    SDL_Rect src{}, dst{};
    const bool copy = qi[0] == q * 4 && qi[1] == q * 4 + 1 && qi[2] == q * 4 + 2 && qi[3] == q * 4 + 2 &&
                      qi[4] == q * 4 + 1 && qi[5] == q * 4 + 3 && plainCopy(v, tw, th, src, dst);
    if (!copy) {
      if (pending < 0) pending = q;
      continue;
    }
    sendTriangles(q);
    if (area && !SDL_HasIntersection(area, &dst)) continue;
    // The texture's tint and opacity are read when the copy is drawn: what was queued with the
    // last ones goes first.
    if (!sameColour(mod, v[0].color)) {
      SDL_RenderFlush(sdl_);
      mod = v[0].color;
      SDL_SetTextureColorMod(c.texture, mod.r, mod.g, mod.b);
      SDL_SetTextureAlphaMod(c.texture, mod.a);
    }
    SDL_RenderCopy(sdl_, c.texture, &src, &dst);
  }
  sendTriangles(quads);
  white();
}

void Renderer::flush() {
  const int vertices = static_cast<int>(frame_.vertices.size());
  const int indices = static_cast<int>(frame_.indices.size());
  if (indices > batchFirstIndex_) {
    Command c;
    c.texture = batchTexture_;
    c.blend = batchBlend_;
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
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Whole pixels: pieces that meet at a fractional edge (the nine slices of a panel, tiles in a
    // row) would otherwise each half-cover the shared pixel column and leave a faint seam.
    const float x = std::round(p[i].x), y = std::round(p[i].y);
    v[i] = SDL_Vertex{{x, y}, {cs[i].r, cs[i].g, cs[i].b, cs[i].a}, {us[i], vs[i]}};
  }
  // A turned quad has no such neighbours, and rounded corner by corner its shape would change by a
  // pixel whenever it moves (an animal bobbing at rest), so no copy of it could be kept: it is moved
  // as a whole instead: its centre rounded, and each corner rounded from there (a rectangle's
  // opposite corners round alike, so it stays centred where a rotated copy of it would stand).
  if (!isUpright(v)) {
    const float cx = (p[0].x + p[1].x + p[2].x + p[3].x) / 4.f, cy = (p[0].y + p[1].y + p[2].y + p[3].y) / 4.f;
    const float rx = std::round(cx), ry = std::round(cy);
    for (int i = 0; i < 4; ++i) v[i].position = SDL_FPoint{rx + std::round(p[i].x - cx), ry + std::round(p[i].y - cy)};
  }
  if (!fastPaths_) {
    appendQuad(tex, SDL_BLENDMODE_BLEND, v);
    return;
  }
  const auto [minX, minY, maxX, maxY] = boundsOf(v, 4);
  // Wholly off the target (scenery waiting beyond the screen's edge) or covering no pixel.
  if (maxX <= 0.f || maxY <= 0.f || minX >= targetWidth_ || minY >= targetHeight_ || minX == maxX || minY == maxY)
    return;
  const bool upright = isUpright(v);
  const bool opaque = cs[0].a == 255 && cs[1].a == 255 && cs[2].a == 255 && cs[3].a == 255;
  if (!tex && upright && opaque) {
    const bool one = sameColour(v[0].color, v[1].color) && sameColour(v[0].color, v[2].color) &&
                     sameColour(v[0].color, v[3].color);
    recordRect(one ? Kind::Fill : Kind::Gradient, v);
    return;
  }
  // An opaque texture drawn untinted covers what is under it whatever the blend: copying is the
  // same picture.
  const bool white = opaque && cs[0] == Color4B(255, 255, 255, 255) && cs[1] == cs[0] && cs[2] == cs[0] &&
                     cs[3] == cs[0];
  if (tex && shapeCopies_ && software_ && cs[1] == cs[0] && cs[2] == cs[0] && cs[3] == cs[0] &&
      recordShape(tex, v, p, us, vs, cs[0]))
    return;
  appendQuad(tex, tex && white && isOpaqueTexture(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, v);
}

void Renderer::appendQuad(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex v[4]) {
  if (tex != batchTexture_ || blend != batchBlend_) {
    flush();
    batchTexture_ = tex;
    batchBlend_ = blend;
  }
  const int base = static_cast<int>(frame_.vertices.size()) - batchFirstVertex_;
  for (int i = 0; i < 4; ++i) frame_.vertices.push_back(v[i]);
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
