// Named game modules ("zolvi.scenes.StartScene"): each is registered by the code that defines it,
// runs once on first use, and its value is cached until the module is dropped, after which the next
// use runs it afresh. A module that gives nothing back yields true.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

namespace engine {

class ModuleLoader {
 public:
  using Body = std::function<std::any()>;

  // The process-wide loader.
  static ModuleLoader& instance();

  // Makes a module known under a dotted name. A second registration of a name replaces the first.
  void define(const std::string& name, Body body);
  bool isDefined(const std::string& name) const;

  // Runs the module on first use and returns its cached value. An unknown name is logged and
  // yields an empty value.
  std::any& require(const std::string& name);
  // Typed access to a module's value; nullptr when the module is unknown or holds another type.
  template <typename T>
  T* requireAs(const std::string& name) {
    return std::any_cast<T>(&require(name));
  }

  bool isLoaded(const std::string& name) const;
  // Forgets the cached value, so that the next require runs the module again.
  void drop(const std::string& name);
  // Forgets every cached value (a fresh process state for tests); definitions stay.
  void dropAll();

 private:
  std::map<std::string, Body> bodies_;
  std::map<std::string, std::any> loaded_;
};

// Registers a module from a static initialiser:  ENGINE_MODULE(MyTable, "zolvi.config.Map1Config") { ... }
struct ModuleRegistrar {
  ModuleRegistrar(const char* name, ModuleLoader::Body body) {
    ModuleLoader::instance().define(name, std::move(body));
  }
};

}  // namespace engine

#define ENGINE_MODULE_CAT2(a, b) a##b
#define ENGINE_MODULE_CAT(a, b) ENGINE_MODULE_CAT2(a, b)
#define ENGINE_MODULE(name, body) \
  static const ::engine::ModuleRegistrar ENGINE_MODULE_CAT(engine_module_, __LINE__)(name, body)
