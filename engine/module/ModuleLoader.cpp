/*
 * Runs registered bodies on demand and keeps what they return: define fills one map, while require
 * looks in the other first and runs the body only on a miss.
 */
#include "engine/module/ModuleLoader.h"

#include "engine/base/Log.h"

namespace engine {

ModuleLoader& ModuleLoader::instance() {
  static ModuleLoader loader;
  return loader;
}

void ModuleLoader::define(const std::string& name, Body body) { bodies_[name] = std::move(body); }

bool ModuleLoader::isDefined(const std::string& name) const { return bodies_.count(name) != 0; }

std::any& ModuleLoader::require(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  auto body = bodies_.find(name);
  if (body == bodies_.end()) {
    printError("module '{}' not found", name);
    static std::any none;
    // The caller gets a writable reference to this shared object, so whatever was stored through
    // it earlier is wiped first.
    none.reset();
    return none;
  }
  // Copy the body: a module may define or drop others while it runs.
  Body run = body->second;
  // A null body counts as a module that gave nothing back.
  std::any value = run ? run() : std::any{};
  if (!value.has_value()) value = true;
  return loaded_[name] = std::move(value);
}

bool ModuleLoader::isLoaded(const std::string& name) const { return loaded_.count(name) != 0; }

void ModuleLoader::drop(const std::string& name) { loaded_.erase(name); }

void ModuleLoader::dropAll() { loaded_.clear(); }

}  // namespace engine
