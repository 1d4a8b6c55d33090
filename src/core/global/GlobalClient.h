// `GlobalClient`: keeps the platform's resource search paths in order. The core's popups put the
// core's own folder ("coreres") on the list while they are shown and take it off again; in hub mode
// it switches the list between the hub's folders and a sub-game's folders.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace core {

class GlobalClientTable {
 public:
  // --- used by the running game -------------------------------------------------------------
  void addCorePath(const std::string& path);
  void addCorePathToSearch();
  void removeCorePathFromSearch();

  // --- hub mode ------------------------------------------------------------------------------
  void setGameCenterScene(const std::string& moduleName) { gameCenterScene_ = moduleName; }
  const std::string& hasGameCenter() const { return gameCenterScene_; }
  void addPlatSearchPath(const std::string& path);
  void addSmallGamePath(const std::string& gameName, const std::string& path);
  void enterToSmallGameScene(const std::string& gameName, const std::string& startModule);
  void reLoginReset();
  void backToGameCenter();

  // --- not used by the running game ----------------------------------------------------------
  void addASingPath(const std::string& path);
  void removeASingPath(const std::string& path);
  void addSearchPaths(const std::vector<std::string>& paths);
  void printPath();
  // Drops every cached texture that nothing uses.
  void cleanTextrue();

  // Set false by the game layer's teardown.
  bool iszolviinit = false;

  // What hub mode asks of services outside this class (music, analytics, the hub app, the scene
  // switch); the start-up wires them.
  struct HubHooks {
    std::function<void()> stopMusic;
    std::function<void()> smallGameLoginIn;
    std::function<void(int)> smallGameLoginOut;
    std::function<void()> enterPlatToDo;
    std::function<void(const std::string&)> showSceneModule;
    std::function<void()> cleanDownList;
  } hooks;

  const std::vector<std::string>& corePaths() const { return corePaths_; }
  // A clean process state for tests.
  void reset();

 private:
  void refresh();
  void commit();
  // Removes from the working list every entry that contains one of the folders.
  void removeFolders(const std::vector<std::string>& folders);

  std::vector<std::string> working_;
  std::vector<std::string> corePaths_;
  std::vector<std::string> hubPaths_;
  std::map<std::string, std::vector<std::string>> smallGamePaths_;
  std::string gameCenterScene_;
};

extern GlobalClientTable GlobalClient;

// The game's id on the maker's server; the game's start-up sets it to 1.
extern int GAME_SERVER_ID;

}  // namespace core
