// Keeps the armature data files the game has loaded, by the path it loaded them with, and hands
// out the parsed armatures by name. Loading a file that is already loaded keeps what was parsed (the
// game loads before every armature it makes); unloading only forgets the file, so armatures made
// from it keep their data and go on drawing until they are removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
 public:
  // "ani/<name>.json": where an armature's data file lives when it is named after the armature.
  static std::string pathForName(const std::string& armatureName);

  // Reads a data file through the resource search paths. False (logged) when it is missing or not
  // a data file; a file with some bad armatures keeps the good ones.
  bool load(const std::string& path);
  // The same from the file's text, kept under `path`.
  bool loadFromString(const std::string& path, std::string_view text);
  // Forgets a loaded file; a path that was never loaded is ignored.
  void unload(const std::string& path);
  bool isLoaded(const std::string& path) const;
  // The armature of that name from the loaded files (the latest loaded file wins when two hold
  // the same name); nullptr when none holds it.
  std::shared_ptr<const ArmatureData> find(const std::string& armatureName) const;
  std::vector<std::string> loadedFiles() const;
  // Forgets every file (tests start from nothing).
  void clear();

 private:
  struct File {
    std::string path;
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
  };
  std::vector<File> files_;  // in load order
};

ArmatureDataManager& armatureDataManager();

}  // namespace engine
