#include "engine/render/Texture.h"

#include "engine/render/KeptPicture.h"

namespace engine {
namespace {
bool g_pictures = false;
unsigned g_generation = 1;
unsigned g_contents = 1;
unsigned long long g_serial = 0;
}  // namespace

unsigned textureContentsGeneration() { return g_contents; }
void noteTextureContentsChanged() { ++g_contents; }

unsigned rendererGeneration() { return g_generation; }
void bumpRendererGeneration() { ++g_generation; }

Texture::Texture(SDL_Texture* t, int w, int h, std::string name, unsigned generation)
    : texture_(t), width_(w), height_(h), name_(std::move(name)), generation_(generation) {
  facts_.serial = ++g_serial;
  if (texture_) SDL_SetTextureUserData(texture_, &facts_);
  noteTextureContentsChanged();
}

Texture::~Texture() {
  noteTextureContentsChanged();
  if (texture_ && generation_ == g_generation) SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::sdl() const { return generation_ == g_generation ? texture_ : nullptr; }

namespace {
// True when every pixel of the surface is fully opaque. Such textures are drawn without blending,
// which the software renderer does at the speed of a memory copy instead of pixel by pixel.
bool wholeOpaque(SDL_Surface* surface) {
  if (SDL_HasColorKey(surface)) return false;
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->Amask == 0) return true;
  // Four bytes a pixel with an alpha mask are read as they are; anything else through a copy.
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Amask != 0;
  SDL_Surface* px = direct ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!px) return false;
  const Uint32 mask = px->format->Amask;
  bool opaque = SDL_LockSurface(px) == 0;
  if (opaque) {
    for (int y = 0; y < px->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + y * px->pitch);
      for (int x = 0; x < px->w; ++x)
        if ((row[x] & mask) != mask) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(px);
  }
  if (!direct) SDL_FreeSurface(px);
  return opaque;
}
// Only Texture sets user data, so a texture's user data is null or its Facts.
Texture::Facts* factsOf(SDL_Texture* t) { return t ? static_cast<Texture::Facts*>(SDL_GetTextureUserData(t)) : nullptr; }
}  // namespace

bool isOpaqueTexture(SDL_Texture* t) {
  const Texture::Facts* f = factsOf(t);
  return f && f->opaque;
}

void noteTextureContentsChanged(SDL_Texture* t) {
  noteTextureContentsChanged();
  if (Texture::Facts* f = factsOf(t)) f->serial = ++g_serial;
}

unsigned long long textureSerial(SDL_Texture* t) {
  const Texture::Facts* f = factsOf(t);
  return f ? f->serial : 0;
}

void setTexturesAsPictures(bool on) { g_pictures = on; }
bool texturesAsPictures() { return g_pictures; }

const KeptPicture* texturePicture(SDL_Texture* t) {
  const Texture::Facts* f = factsOf(t);
  return f ? f->picture : nullptr;
}

bool textureSize(SDL_Texture* t, int* w, int* h) {
  const Texture::Facts* f = factsOf(t);
  if (f && f->picture) {
    *w = f->w;
    *h = f->h;
    return true;
  }
  return t && SDL_QueryTexture(t, nullptr, nullptr, w, h) == 0;
}

namespace {
// The surface's pixels as a premultiplied picture (null: it could not be converted).
std::unique_ptr<KeptPicture> pictureOf(SDL_Surface* surface) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  std::unique_ptr<KeptPicture> picture;
  if (SDL_LockSurface(argb) == 0) {
    picture = KeptPicture::fromArgb(argb->pixels, argb->pitch, argb->w, argb->h);
    SDL_UnlockSurface(argb);
  }
  if (argb != surface) SDL_FreeSurface(argb);
  return picture;
}
}  // namespace

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& name) {
  if (!surface) return nullptr;
  SDL_Renderer* r = activeRenderer();
  if (!r) return nullptr;
  std::unique_ptr<KeptPicture> picture = g_pictures ? pictureOf(surface) : nullptr;
  // A picture is drawn by pixman alone: SDL holds one pixel that stands for it.
  SDL_Texture* t = picture ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)
                           : SDL_CreateTextureFromSurface(r, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto tex = std::make_shared<Texture>(t, surface->w, surface->h, name, g_generation);
  tex->facts_.opaque = wholeOpaque(surface);
  if (picture) {
    tex->facts_.w = surface->w;
    tex->facts_.h = surface->h;
    tex->facts_.picture = picture.get();
    tex->picture_ = std::move(picture);
  }
  return tex;
}

}  // namespace engine
