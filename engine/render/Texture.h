// An image uploaded to the renderer. Textures belong to the renderer that made them; when the
// director swaps renderers (a test re-opening the offscreen surface at another size), textures of the
// old one become inert instead of freeing memory the old renderer already freed.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace engine {

class KeptPicture;

class Texture {
 public:
  // Uploads a surface (not consumed). nullptr when there is no renderer or the upload fails.
  static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, const std::string& name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }

  Texture(SDL_Texture* t, int w, int h, std::string name, unsigned generation);

  // What the renderer may want to know of an SDL texture it is handed: kept in the texture's user
  // data for as long as this object lives.
  struct Facts {
    bool opaque = false;
    // Never repeats in a process, unlike the address: a picture kept for a texture that is gone
    // is never taken for a newer texture that happens to sit at the same address.
    unsigned long long serial = 0;
    // An image kept as a picture (see texturesAsPictures): its pixels and size; SDL's texture then
    // holds one pixel and only stands for it in the renderer's frames.
    const KeptPicture* picture = nullptr;
    int w = 0, h = 0;
  };

 private:
  SDL_Texture* texture_;
  Facts facts_;
  std::unique_ptr<KeptPicture> picture_;
  int width_;
  int height_;
  std::string name_;
  unsigned generation_;
};

// True for a texture made by fromSurface whose pixels are all fully opaque (found once, on upload).
bool isOpaqueTexture(SDL_Texture* t);
// On a software target whose pixels the renderer reaches, images are kept only as pixman's
// premultiplied pictures, which it blends into the target itself at a fraction of what SDL's blit
// costs, and SDL is handed a one-pixel texture to stand for each. The director turns it on when it
// opens such a target; it holds for the images made after.
void setTexturesAsPictures(bool on);
bool texturesAsPictures();
// The picture a texture made by fromSurface stands for (null: SDL holds its pixels).
const KeptPicture* texturePicture(SDL_Texture* t);
// A texture's size in texels, the picture's when it stands for one (false: not a texture).
bool textureSize(SDL_Texture* t, int* w, int* h);
// The serial of a texture made as a Texture (new whenever its pixels change); 0 for any other
// (nullptr, the renderer's own).
unsigned long long textureSerial(SDL_Texture* t);

// Counts every change of what textures show: one made, one freed (its address may come back with
// other pixels), pixels put into one. A frame whose triangles are the same as the last one's still
// has to be drawn again when this moved.
unsigned textureContentsGeneration();
// Tells the frame loop that a texture's pixels were replaced (a film's next picture).
void noteTextureContentsChanged();
// The same for a texture made as a Texture, which takes a new serial: a copy the renderer kept of
// its old pixels is never shown again.
void noteTextureContentsChanged(SDL_Texture* t);

// The renderer textures are made for (the director's; opened on first use when nothing opened it).
SDL_Renderer* activeRenderer();
// Bumped whenever the active renderer is destroyed.
unsigned rendererGeneration();
void bumpRendererGeneration();

}  // namespace engine
