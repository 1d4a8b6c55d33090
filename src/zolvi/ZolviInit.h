// The game layer's start-up, module "zolvi.init": the game's module loader `requireZv` with its
// load record, the global tables and the two background services, the click sound, the server id,
// the reseed and the first scene. Beside it the hub-mode teardown `cleanZolViFrame`, which unloads
// what `requireZv` recorded so that the next entry into the game runs everything afresh.
#pragma once

#include <any>
#include <set>
#include <string>

namespace zolvi {

inline constexpr const char* kZolviInitModule = "zolvi.init";

// Loads a game module once (recording it the first time) and returns its value; a module that
// gives nothing back yields true.
std::any& requireZv(const std::string& name);
// Drops the module and loads it again.
std::any& reloadZv(const std::string& name);
// The hub-mode teardown.
void cleanZolViFrame();
// The modules `requireZv` loaded since the start-up or the last teardown.
const std::set<std::string>& zolviLoadRecord();

// Replaces the running scene by a new scene of the module (loaded through requireZv); false
// (logged) when the module makes none.
bool replaceSceneZv(const std::string& module);

// What loading "zolvi.init" runs.
void zolviInit();
// A clean process state for tests: the record emptied, the station and the hooks taken down.
void resetZolviInit();

}  // namespace zolvi
