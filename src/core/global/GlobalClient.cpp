/*
 * Edits the engine's resource search list through a working copy. refresh loads the engine's list
 * into working_, a method changes it, and commit drops duplicates and writes it back; methods
 * without a refresh build on the copy as the previous call left it. Core, hub and sub-game folders
 * are remembered in separate lists, so a whole group can be put on or taken off together. Entering
 * a sub-game swaps the hub's folders for the game's and starts its module, and backToGameCenter
 * swaps them back and runs the hub hooks.
 */
#include "core/global/GlobalClient.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace core {

GlobalClientTable GlobalClient;
int GAME_SERVER_ID = 0;

namespace {

bool contains(const std::string& entry, const std::string& folder) {
  // A folder matches anywhere in an entry, so "coreres" finds "data/coreres/". The empty check
  // matters because find("") succeeds on every string, and a removal would then empty the whole
  // list.
  return !folder.empty() && entry.find(folder) != std::string::npos;
}

bool containsAny(const std::string& entry, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return contains(entry, f); });
}

}  // namespace

void GlobalClientTable::refresh() { working_ = engine::searchPaths(); }

void GlobalClientTable::commit() {
  engine::print("正式设置搜索目录--开始过滤重复目录");
  // Keep the first occurrence of each entry and the order of the rest.
  std::vector<std::string> unique;
  // Because exact repeats are dropped here, callers may append a path that is already listed: a,
  // b, a becomes a, b.
  for (const auto& p : working_)
    if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
  working_ = unique;
  engine::setSearchPaths(working_);
  for (std::size_t i = 0; i < working_.size(); ++i) engine::print("{} {}", i + 1, working_[i]);
}

void GlobalClientTable::removeFolders(const std::vector<std::string>& folders) {
  // Returns before commit, so with no folders to remove the engine's list stays untouched.
  if (folders.empty()) {
    engine::print("_cleanSearchPath paths 不能为空");
    return;
  }
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < working_.size(); ++i) {
    bool removed = false;
    for (const auto& f : folders) {
      if (contains(working_[i], f)) {
        engine::print("发现模块搜索路径:{},index:{}", f, i + 1);
        removed = true;
        break;
      }
    }
    if (!removed) kept.push_back(working_[i]);
  }
  working_ = kept;
  commit();
}

void GlobalClientTable::addCorePath(const std::string& path) {
  engine::print("GlobalClient:addCorePath");
  if (std::find(corePaths_.begin(), corePaths_.end(), path) != corePaths_.end()) {
    engine::print("coreSearchPaths已经存在:{}", path);
    return;
  }
  corePaths_.push_back(path);
}

void GlobalClientTable::addCorePathToSearch() {
  engine::print("GlobalClient : addCorePathToSearch..{}", corePaths_.size());
  refresh();
  for (const auto& p : corePaths_) working_.push_back(p);
  commit();
}

void GlobalClientTable::removeCorePathFromSearch() {
  // removeFolders works on working_ without reloading it, so the engine's current list has to be
  // fetched first.
  refresh();
  removeFolders(corePaths_);
}

void GlobalClientTable::addPlatSearchPath(const std::string& path) {
  engine::print("添加搜索路径:{} ", path);
  if (path.empty()) {
    engine::printError("GlobalClient:addPlatSearchPath:({})", "path is nil");
    return;
  }
  if (std::find(hubPaths_.begin(), hubPaths_.end(), path) != hubPaths_.end()) {
    engine::print("searchPath已经存在:{}", path);
    return;
  }
  hubPaths_.push_back(path);
  working_.push_back(path);
  commit();
}

void GlobalClientTable::addSmallGamePath(const std::string& gameName, const std::string& path) {
  engine::print("GlobalClient:addSmallGamePath | {}", path);
  // The path is only recorded here; it joins the search list when enterToSmallGameScene is called
  // for this game.
  auto& list = smallGamePaths_[gameName];
  if (std::find(list.begin(), list.end(), path) != list.end()) return;
  list.push_back(path);
  engine::print("添加小游戏:[{}] 搜索路径:{} ", gameName, path);
}

void GlobalClientTable::enterToSmallGameScene(const std::string& gameName, const std::string& startModule) {
  auto it = smallGamePaths_.find(gameName);
  // An unknown game stops here, before the search list, the music or any module has been touched.
  if (it == smallGamePaths_.end() || it->second.empty()) {
    engine::print("获取搜索路径失败,当前进入游戏为[{}] startFile为[{}]", gameName, startModule);
    return;
  }
  // addSearchPaths comes first because it refreshes working_, which removeFolders then uses as it
  // stands. Both are done before the start module is required, so code run by require already sees
  // the sub-game's folders.
  addSearchPaths(it->second);
  removeFolders(hubPaths_);
  if (hooks.stopMusic) hooks.stopMusic();
  // A sub-game's downloaded code archive is never run: only modules built into this program can
  // start, so the start module must be one of them.
  engine::print("sub-game archive {} is not loaded: only built-in modules run", gameName + ".zip");
  auto& loader = engine::ModuleLoader::instance();
  loader.drop(startModule);
  loader.require(startModule);
  if (hooks.smallGameLoginIn) hooks.smallGameLoginIn();
}

void GlobalClientTable::reLoginReset() {
  engine::print("GlobalClient:reLoginReset()");
  // Each pass strips one game's folders and commits. The commit is needed because the refresh
  // after the loop reloads working_ from the engine and would otherwise bring the stripped entries
  // back.
  for (const auto& [name, folders] : smallGamePaths_) {
    if (folders.empty()) continue;
    std::vector<std::string> kept;
    for (const auto& p : working_)
      if (!containsAny(p, folders)) kept.push_back(p);
    working_ = kept;
    commit();
  }
  refresh();
  for (const auto& hub : hubPaths_) {
    // Looser than the exact comparison in commit: with "data/hub/" listed, the hub folder "hub/"
    // counts as present and is not appended.
    bool present = std::any_of(working_.begin(), working_.end(), [&](const std::string& p) { return contains(p, hub); });
    if (!present) working_.push_back(hub);
  }
  commit();
  if (hooks.cleanDownList) hooks.cleanDownList();
}

void GlobalClientTable::backToGameCenter() {
  // An id still at 0 becomes 1 before the logout hook receives it, and the global keeps that value
  // afterwards.
  if (GAME_SERVER_ID == 0) GAME_SERVER_ID = 1;
  if (hooks.smallGameLoginOut) hooks.smallGameLoginOut(GAME_SERVER_ID);
  std::vector<std::string> kept;
  for (const auto& p : working_) {
    bool inGame = false;
    for (const auto& [name, folders] : smallGamePaths_) inGame = inGame || containsAny(p, folders);
    if (!inGame) kept.push_back(p);
  }
  working_ = kept;
  // Hub folders go to the end of the list; one that is still listed keeps its earlier place, since
  // commit drops the later copy.
  for (const auto& hub : hubPaths_) working_.push_back(hub);
  commit();
  if (hooks.enterPlatToDo) hooks.enterPlatToDo();
  if (!gameCenterScene_.empty() && hooks.showSceneModule) hooks.showSceneModule(gameCenterScene_);
  // The scene name serves one return only: a further call shows no scene until setGameCenterScene
  // is called again.
  gameCenterScene_.clear();
}

void GlobalClientTable::addASingPath(const std::string& path) {
  refresh();
  if (std::any_of(working_.begin(), working_.end(), [&](const std::string& p) { return contains(p, path); })) {
    engine::print("searchPath已经存在:{}", path);
    return;
  }
  working_.push_back(path);
  commit();
}

void GlobalClientTable::removeASingPath(const std::string& path) {
  refresh();
  // Erases every entry that contains the path, not just an exact match; an empty path erases none.
  working_.erase(std::remove_if(working_.begin(), working_.end(), [&](const std::string& p) { return contains(p, path); }),
                 working_.end());
  commit();
}

void GlobalClientTable::addSearchPaths(const std::vector<std::string>& paths) {
  refresh();
  for (const auto& p : paths)
    if (std::find(working_.begin(), working_.end(), p) == working_.end()) working_.push_back(p);
  commit();
}

void GlobalClientTable::printPath() {
  refresh();
  for (std::size_t i = 0; i < working_.size(); ++i) engine::print("{} {}", i + 1, working_[i]);
}

void GlobalClientTable::cleanTextrue() { engine::textureCache().removeUnusedTextures(); }

void GlobalClientTable::reset() {
  // Only this object's state is cleared: the engine's search list and GAME_SERVER_ID keep their
  // values.
  working_.clear();
  corePaths_.clear();
  hubPaths_.clear();
  smallGamePaths_.clear();
  gameCenterScene_.clear();
  iszolviinit = false;
  hooks = {};
}

ENGINE_MODULE("core.global.GlobalClient", []() -> std::any { return &GlobalClient; });

}  // namespace core
