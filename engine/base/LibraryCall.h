// A call of a shared library opened at run time (dlopen), found by name with the type the program
// was built against.
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// Sets `out` to `symbol` in `lib`; when it is missing, false, with the first missing one in `why`.
template <typename Fn>
bool findLibraryCall(void* lib, const char* symbol, Fn& out, std::string& why) {
  out = reinterpret_cast<Fn>(dlsym(lib, symbol));
  if (!out && why.empty()) why = std::string("no ") + symbol;
  return out != nullptr;
}

}  // namespace engine
