// Images loaded once and shared by every sprite that shows them. Entries stay until the game asks
// to drop those nothing uses (between scenes), so going back and forth between screens does not
// reload from disk. A missing or broken image is logged once per path and yields nullptr.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  // The texture for a path through the search paths; nullptr when it is missing or unreadable.
  std::shared_ptr<Texture> addImage(const std::string& path);
  bool hasTexture(const std::string& path) const;
  // Drops every texture only the cache holds.
  void removeUnusedTextures();
  void removeTexture(const std::string& path);
  void removeAllTextures();
  std::size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::set<std::string> reported_;
};

TextureCache& textureCache();

}  // namespace engine
