/*
 * Checks three small engine services: a timer queue driven by explicit time steps, a loader that
 * runs a module once and caches its result, and the platform name with its override. The loader
 * and the name are process-wide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Timers.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"

namespace {

TEST(Timers, OneShotRepeatAndCancelFromInside) {
  engine::TimerQueue q;
  std::vector<std::string> log;
  engine::TimerId rep = 0;
  q.once(0.5, [&] { log.push_back("once"); });
  // `rep` is captured by reference because the id is known only after schedule() returns. The log
  // holds 2 entries at the second firing and 4 at the third, so the third one cancels.
  rep = q.schedule(0.2, true, [&](double) {
    log.push_back("rep");
    if (log.size() >= 3) q.cancel(rep);  // cancels itself
  });
  for (int i = 0; i < 60; ++i) q.update(1.0 / 60.0);
  // rep at 0.2 and 0.4, once at 0.5, rep at 0.6 cancels itself and never runs again
  EXPECT_EQ(log, (std::vector<std::string>{"rep", "rep", "once", "rep"}));
  EXPECT_FALSE(q.isScheduled(rep));
  EXPECT_EQ(q.size(), 0u);
}

TEST(Timers, CallbackCancellingALaterTimerStopsIt) {
  engine::TimerQueue q;
  int later = 0;
  engine::TimerId b = 0;
  q.once(0.1, [&] { q.cancel(b); });
  b = q.once(0.1, [&] { ++later; });
  // Both timers fall due in this one update, so a cancel has to count even for a timer already
  // due.
  q.update(0.2);
  EXPECT_EQ(later, 0);
}

TEST(Modules, RunOnceCacheDropAndNothingYieldsTrue) {
  auto& loader = engine::ModuleLoader::instance();
  int runs = 0;
  loader.define("test.Counter", [&]() -> std::any { return ++runs; });
  loader.define("test.Empty", []() -> std::any { return {}; });
  EXPECT_EQ(*loader.requireAs<int>("test.Counter"), 1);
  EXPECT_EQ(*loader.requireAs<int>("test.Counter"), 1);
  // The cached 1 was returned twice; after drop() the module runs again and gives 2.
  loader.drop("test.Counter");
  EXPECT_FALSE(loader.isLoaded("test.Counter"));
  EXPECT_EQ(*loader.requireAs<int>("test.Counter"), 2);
  EXPECT_EQ(*loader.requireAs<bool>("test.Empty"), true);
  EXPECT_FALSE(loader.require("test.Missing").has_value());
  EXPECT_EQ(loader.requireAs<int>("test.Missing"), nullptr);
}

TEST(Platform, DesktopNameAndOverride) {
  EXPECT_EQ(engine::platformName(), "linux");
  engine::setPlatformName("android");
  EXPECT_EQ(engine::platformName(), "android");
  // Brings the built-in name back, so the override does not leak into other tests.
  engine::setPlatformName("");
  EXPECT_EQ(engine::platformName(), "linux");
}

}  // namespace
