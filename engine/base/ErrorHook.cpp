/*
 * Keeps the installed hook and passes errors to it, falling back to the error log when there is
 * none.
 */
#include "engine/base/ErrorHook.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

ErrorHook& current() {
  static ErrorHook hook;
  return hook;
}

}  // namespace

ErrorHook setErrorHook(ErrorHook hook) {
  ErrorHook previous = std::move(current());
  current() = std::move(hook);
  return previous;
}

void reportUncaught(const std::string& message, const char* where) {
  // A copy: the hook may replace itself while it runs.
  ErrorHook hook = current();
  if (!hook) {
    printError("uncaught error in {}: {}", where, message);
    return;
  }
  // Nothing may escape from here: guarded() is noexcept and calls this from its catch blocks, so
  // an exception thrown by the hook would end the program.
  try {
    hook(message, where);
  } catch (const std::exception& e) {
    printError("the error hook failed ({}) on: {}", e.what(), message);
  } catch (...) {
    printError("the error hook failed on: {}", message);
  }
}

}  // namespace engine
