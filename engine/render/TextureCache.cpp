/*
 * Loads images by path and shares one texture per path, keeping a byte total in step with the map.
 * Lookups go through addImage, which reuses a live entry or resolves, decodes and uploads the
 * file. While a recording is open it also notes each requested path; closing the recording stores
 * that set under its name, and warm replays it through addImage.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

std::size_t bytesOf(const Texture& t) {
  return static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()) * 4u;
}

}  // namespace

// Subtracts the size first, while the iterator is still valid.
void TextureCache::erase(std::map<std::string, std::shared_ptr<Texture>>::iterator it) {
  bytes_ -= bytesOf(*it->second);
  textures_.erase(it);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& path) {
  // Recorded before the lookup, so cache hits and failed loads enter the record too.
  if (recording_) record_.insert(path);
  if (auto it = textures_.find(path); it != textures_.end()) {
    if (it->second->sdl()) return it->second;
    erase(it);  // made by a renderer that is gone
  }
  std::string full = resolveResource(path);
  if (full.empty()) {
    if (reported_.insert(path).second) printError("image not found: {}", path);
    return nullptr;
  }
  ++loads_;
  SDL_Surface* surface = IMG_Load(full.c_str());
  if (!surface) {
    if (reported_.insert(path).second) printError("image unreadable: {} ({})", full, IMG_GetError());
    return nullptr;
  }
  auto tex = Texture::fromSurface(surface, path);
  // fromSurface does not consume the surface, so it is freed here whether or not the upload
  // worked.
  SDL_FreeSurface(surface);
  if (!tex) {
    if (reported_.insert(path).second) printError("image upload failed: {} ({})", full, SDL_GetError());
    return nullptr;
  }
  textures_[path] = tex;
  bytes_ += bytesOf(*tex);
  peak_ = std::max(peak_, bytes_);
  return tex;
}

bool TextureCache::hasTexture(const std::string& path) const { return textures_.count(path) != 0; }

std::size_t TextureCache::removeUnusedTextures() {
  std::size_t removed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.use_count() == 1) {
      // The iterator steps on before its old entry is erased, which would invalidate it.
      erase(it++);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

std::vector<std::string> TextureCache::paths() const {
  std::vector<std::string> out;
  out.reserve(textures_.size());
  for (const auto& [path, tex] : textures_) out.push_back(path);
  return out;
}

void TextureCache::removeTexture(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) erase(it);
}

void TextureCache::removeAllTextures() {
  // Sprites still holding a texture keep it alive; the peak and load count carry on.
  textures_.clear();
  bytes_ = 0;
  reported_.clear();
  records_.clear();
  record_.clear();
  recordName_.clear();
  recording_ = false;
}

void TextureCache::beginRecording(const std::string& name) {
  // Saves any recording still open under its own name before the new one starts.
  endRecording();
  recordName_ = name;
  record_.clear();
  recording_ = true;
}

void TextureCache::endRecording() {
  if (!recording_) return;
  recording_ = false;
  records_[recordName_] = std::move(record_);
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  record_.clear();
  recordName_.clear();
}

std::vector<std::shared_ptr<Texture>> TextureCache::warm(const std::string& name) {
  std::vector<std::shared_ptr<Texture>> out;
  auto it = records_.find(name);
  if (it == records_.end()) return out;
  // Warming asks for pictures nobody drew yet: that is not a use to record.
  const bool was = recording_;
  recording_ = false;
  out.reserve(it->second.size());
  for (const std::string& path : it->second)
    if (auto t = addImage(path)) out.push_back(std::move(t));
  recording_ = was;
  return out;
}

TextureCache& textureCache() {
  static TextureCache* cache = new TextureCache;  // outlives every sprite
  return *cache;
}

}  // namespace engine
