#include "engine/render/Texture.h"

namespace engine {
namespace {
unsigned g_generation = 1;
unsigned g_contents = 1;
}  // namespace

unsigned textureContentsGeneration() { return g_contents; }
void noteTextureContentsChanged() { ++g_contents; }

unsigned rendererGeneration() { return g_generation; }
void bumpRendererGeneration() { ++g_generation; }

Texture::Texture(SDL_Texture* t, int w, int h, std::string name, unsigned generation)
    : texture_(t), width_(w), height_(h), name_(std::move(name)), generation_(generation) {
  noteTextureContentsChanged();
}

Texture::~Texture() {
  noteTextureContentsChanged();
  if (texture_ && generation_ == g_generation) SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::sdl() const { return generation_ == g_generation ? texture_ : nullptr; }

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& name) {
  if (!surface) return nullptr;
  SDL_Renderer* r = activeRenderer();
  if (!r) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, surface->w, surface->h, name, g_generation);
}

}  // namespace engine
