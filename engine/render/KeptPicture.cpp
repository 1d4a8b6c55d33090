#include "engine/render/KeptPicture.h"

#include <pixman.h>

#include <cmath>
#include <cstring>

namespace engine {

std::unique_ptr<KeptPicture> KeptPicture::fromArgb(const void* pixels, int pitch, int w, int h) {
  if (!pixels || pitch < w * 4) return nullptr;
  auto p = blank(w, h);
  if (!p) return nullptr;
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * pitch);
    std::uint32_t* out = p->pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = in[x];
      const std::uint32_t a = c >> 24;
      if (a == 255) {
        out[x] = c;
      } else if (a != 0) {
        // c * a / 255, rounded, for each colour channel (a transparent pixel stays the blank's 0).
        auto mul = [a](std::uint32_t v) {
          const std::uint32_t t = v * a + 128;
          return (t + (t >> 8)) >> 8;
        };
        out[x] = (a << 24) | (mul((c >> 16) & 255) << 16) | (mul((c >> 8) & 255) << 8) | mul(c & 255);
      }
    }
  }
  return p;
}

KeptPicture::~KeptPicture() {
  if (image_) pixman_image_unref(image_);
}

bool KeptPicture::canDrawOn(const SDL_Surface* target) {
  return target && target->pixels && target->format && !SDL_MUSTLOCK(target) &&
         (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888) &&
         target->pitch % 4 == 0;
}

std::unique_ptr<KeptPicture> KeptPicture::blank(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  std::unique_ptr<KeptPicture> p(new KeptPicture);
  p->w_ = w;
  p->h_ = h;
  p->pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
  p->image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, p->pixels_.data(), w * 4);
  if (!p->image_) return nullptr;
  return p;
}

namespace {

// pixman's transform goes the other way than one would write it: from the target's pixels to the
// picture's. It is set for the target's pixels counted from (x, y), the corner of what is drawn,
// so that its terms stay near the picture's own size wherever on the target it stands: counted
// from the target's corner, a picture squeezed fifty times near the bottom of the screen needs an
// offset beyond the 32768 texels pixman's fixed point can hold. False when a term is beyond that
// all the same (a picture shrunk tens of thousands of times, or far off its box): nothing of it
// can show, and it is drawn as nothing.
bool setMap(pixman_image_t* image, const KeptPicture::Map& m, int x, int y) {
  const double terms[6] = {m.a, m.b, m.c + m.a * x + m.b * y, m.d, m.e, m.f + m.d * x + m.e * y};
  constexpr double kFixedReach = 32767.0;
  for (double v : terms)
    if (!(std::fabs(v) < kFixedReach)) return false;  // NaN too
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(terms[0]);
  t.matrix[0][1] = pixman_double_to_fixed(terms[1]);
  t.matrix[0][2] = pixman_double_to_fixed(terms[2]);
  t.matrix[1][0] = pixman_double_to_fixed(terms[3]);
  t.matrix[1][1] = pixman_double_to_fixed(terms[4]);
  t.matrix[1][2] = pixman_double_to_fixed(terms[5]);
  pixman_image_set_transform(image, &t);
  pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
  return true;
}

// The part of `box` inside `clip` and on the target (false: none).
bool visiblePart(const SDL_Surface* target, const SDL_Rect& box, const SDL_Rect& clip, SDL_Rect& area) {
  const SDL_Rect whole{0, 0, target->w, target->h};
  return SDL_IntersectRect(&box, &clip, &area) && SDL_IntersectRect(&area, &whole, &area);
}

}  // namespace

bool KeptPicture::drawOn(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color colour, bool blend) const {
  if (!canDrawOn(target) || !image_) return false;
  SDL_Rect area{};
  if (!visiblePart(target, SDL_Rect{x, y, w_, h_}, clip, area)) return true;
  return compose(image_, target, area, area.x - x, area.y - y, colour, blend);
}

pixman_image_t* KeptPicture::view(const SDL_Rect* part) const {
  if (!part) return pixman_image_ref(image_);
  if (part->x < 0 || part->y < 0 || part->w <= 0 || part->h <= 0 || part->x + part->w > w_ || part->y + part->h > h_)
    return nullptr;
  auto* first = const_cast<std::uint32_t*>(pixels_.data()) + static_cast<std::size_t>(part->y) * static_cast<std::size_t>(w_) +
                static_cast<std::size_t>(part->x);
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, part->w, part->h, first, w_ * 4);
}

bool KeptPicture::drawMapped(SDL_Surface* target, const Map& toPicture, const SDL_Rect& box, const SDL_Rect& clip,
                             SDL_Color colour, const SDL_Rect* part) const {
  if (!canDrawOn(target) || !image_) return false;
  SDL_Rect area{};
  if (!visiblePart(target, box, clip, area)) return true;
  pixman_image_t* from = view(part);
  if (!from) return false;
  // With the map, the picture is read at the target's coordinates counted from the area's corner.
  if (!setMap(from, toPicture, area.x, area.y)) {
    pixman_image_unref(from);
    return true;
  }
  const bool ok = compose(from, target, area, 0, 0, colour, true);
  pixman_image_set_transform(from, nullptr);
  pixman_image_unref(from);
  return ok;
}

std::unique_ptr<KeptPicture> KeptPicture::mapped(const Map& toPicture, int x, int y, int w, int h,
                                                 const SDL_Rect* part) const {
  auto out = blank(w, h);
  if (!out || !image_) return nullptr;
  pixman_image_t* from = view(part);
  if (!from) return nullptr;
  if (setMap(from, toPicture, x, y))
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, out->image_, 0, 0, 0, 0, 0, 0, w, h);
  pixman_image_set_transform(from, nullptr);
  pixman_image_unref(from);
  return out;
}

bool KeptPicture::compose(pixman_image_t* from, SDL_Surface* target, const SDL_Rect& area, int sx, int sy,
                          SDL_Color colour, bool blend) const {
  const pixman_format_code_t format =
      target->format->format == SDL_PIXELFORMAT_ARGB8888 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
  pixman_image_t* dst = pixman_image_create_bits(format, target->w, target->h,
                                                 static_cast<std::uint32_t*>(target->pixels), target->pitch);
  if (!dst) return false;
  // SDL multiplies the texture's colours by the tint and its alpha by the opacity before it
  // blends. The opacity is a mask of one alpha. A tint is one multiplication per channel too, but
  // as a mask it would also tint how much of the target shows through, so the tinted part is made
  // first and then blended.
  pixman_image_t* source = from;
  pixman_image_t* mask = nullptr;
  if (colour.r != 255 || colour.g != 255 || colour.b != 255) {
    source = pixman_image_create_bits(PIXMAN_a8r8g8b8, area.w, area.h, nullptr, 0);
    auto wide = [&colour](Uint8 v) { return static_cast<std::uint16_t>(v * colour.a / 255 * 257); };
    const pixman_color_t m{wide(colour.r), wide(colour.g), wide(colour.b), static_cast<std::uint16_t>(colour.a * 257)};
    pixman_image_t* tint = pixman_image_create_solid_fill(&m);
    if (!source || !tint) {
      if (source) pixman_image_unref(source);
      if (tint) pixman_image_unref(tint);
      pixman_image_unref(dst);
      return false;
    }
    pixman_image_set_component_alpha(tint, 1);
    pixman_image_composite32(PIXMAN_OP_SRC, from, tint, source, sx, sy, 0, 0, 0, 0, area.w, area.h);
    pixman_image_unref(tint);
    sx = sy = 0;
  } else if (colour.a != 255) {
    const pixman_color_t m{0, 0, 0, static_cast<std::uint16_t>(colour.a * 257)};
    mask = pixman_image_create_solid_fill(&m);
  }
  const bool over = blend || source != from || mask;
  pixman_image_composite32(over ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, source, mask, dst, sx, sy, 0, 0, area.x, area.y,
                           area.w, area.h);
  if (mask) pixman_image_unref(mask);
  if (source != from) pixman_image_unref(source);
  pixman_image_unref(dst);
  return true;
}

}  // namespace engine
