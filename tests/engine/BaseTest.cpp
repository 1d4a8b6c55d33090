/*
 * Checks the seeded random generator, the replaceable clock and the replaceable log sink, the last
 * two being process-wide hooks that each test hands back before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

TEST(Random, SameSeedSameSequenceAndRangesInclusive) {
  engine::Random a(42), b(42);
  std::set<long long> seen;
  for (int i = 0; i < 2000; ++i) {
    long long v = a.range(-2, 3);
    EXPECT_EQ(v, b.range(-2, 3));
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);  // both ends are drawn
  EXPECT_EQ(a.range(5, 5), 5);
  // With the bounds reversed the first argument is returned, so a caller needs no check of its
  // own.
  EXPECT_EQ(a.range(7, 1), 7);
  a.seed(1);
  b.seed(2);
  int same = 0;
  // Two unrelated streams should agree about 100 / 1000000 = 0.0001 times here, so three matches
  // would mean the seed is being ignored.
  for (int i = 0; i < 100; ++i) same += a.range(1, 1000000) == b.range(1, 1000000);
  EXPECT_LT(same, 3);
}

TEST(Clock, ManualClockIsInjectedAndRestored) {
  auto manual = std::make_shared<engine::ManualClock>(100.0, 50.0);
  engine::setClock(manual);
  EXPECT_DOUBLE_EQ(engine::clock().processMs(), 100.0);
  // One advance moves both times: 100 + 1500.5 ms, and 50 s + 1.5005 s.
  manual->advanceMs(1500.5);
  EXPECT_DOUBLE_EQ(engine::clock().processMs(), 1600.5);
  EXPECT_DOUBLE_EQ(engine::clock().wallSeconds(), 51.5005);
  engine::setClock(nullptr);
  double t0 = engine::clock().processMs();
  double t1 = engine::clock().processMs();
  EXPECT_GE(t1, t0);
}

TEST(Log, SinkSeesEveryLineWithItsLevel) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  auto old = engine::setLogSink([&](engine::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
  engine::print("a {}", 1);
  engine::printError("bad {}", "x");
  engine::printLog("tag", "v={}", 2);
  // Restored before the ASSERT, which may leave the test early, since the sink refers to the local
  // vector.
  engine::setLogSink(old);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].second, "a 1");
  EXPECT_EQ(lines[1].first, engine::LogLevel::Error);
  EXPECT_EQ(lines[2].second, "[tag] v=2");
}

}  // namespace
