// Images loaded once and shared by every sprite that shows them. An entry stays while anything on
// screen holds it; when a scene is replaced, the director drops those only the cache still holds, so
// pictures of screens that are gone do not stay in memory (going back loads them again). A missing
// or broken image is logged once per path and yields nullptr.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  // The texture for a path through the search paths; nullptr when it is missing or unreadable.
  std::shared_ptr<Texture> addImage(const std::string& path);
  bool hasTexture(const std::string& path) const;
  // Drops every texture only the cache holds; returns how many went.
  std::size_t removeUnusedTextures();
  void removeTexture(const std::string& path);
  // Drops every texture and every record (a fresh start).
  void removeAllTextures();
  std::size_t size() const { return textures_.size(); }
  // The paths held, in order; and the pixels they hold, four bytes a pixel as uploaded.
  std::vector<std::string> paths() const;
  std::size_t bytes() const { return bytes_; }
  // The most bytes held at once since the last resetPeak() (or the start).
  std::size_t peakBytes() const { return peak_; }
  void resetPeak() { peak_ = bytes_; }
  // A scene that makes pictures in its play frames (a run lays its world and questions as it
  // scrolls) records what it asks for, under a name of its own, from the end of its enter until it
  // is replaced (the director ends the record). The next scene of that name warms the record while
  // it is being made, so a later run reads nothing from disk in the middle of play even though the
  // screens between gave those pictures back. Each record replaces the last: pictures a run no
  // longer asks for drop out of it.
  void beginRecording(const std::string& name);
  void endRecording();
  bool isRecording() const { return recording_; }
  // The pictures recorded under the name, loaded where needed; the caller holds them as long as
  // it may ask for them.
  std::vector<std::shared_ptr<Texture>> warm(const std::string& name);

  // Images read from disk since the process started (what a frame that should not load anything
  // can be checked against).
  unsigned long long loadsFromDisk() const { return loads_; }

 private:
  void erase(std::map<std::string, std::shared_ptr<Texture>>::iterator it);

  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::size_t bytes_ = 0;
  std::size_t peak_ = 0;
  std::set<std::string> reported_;
  unsigned long long loads_ = 0;
  std::map<std::string, std::set<std::string>> records_;
  std::string recordName_;
  std::set<std::string> record_;
  bool recording_ = false;
};

TextureCache& textureCache();

}  // namespace engine
