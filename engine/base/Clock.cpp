/*
 * Reads the steady and system clocks and holds the replaceable clock that clock() hands out.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::processMs() {
  using namespace std::chrono;
  // Fixed on the first call, so the count starts near zero there and not at program start. It is
  // initialised before the second reading, which keeps the difference from going negative.
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double, std::milli>(steady_clock::now() - start).count();
}

double SystemClock::wallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::shared_ptr<Clock>& current() {
  static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
  return c;
}
}  // namespace

Clock& clock() { return *current(); }

void setClock(std::shared_ptr<Clock> c) {
  current() = c ? std::move(c) : std::make_shared<SystemClock>();
}

}  // namespace engine
