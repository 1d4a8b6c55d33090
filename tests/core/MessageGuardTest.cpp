/*
 * Checks that an exception from one listener is handed to the error hook and does not stop
 * delivery to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/manager/MessageManager.h"
#include "engine/base/ErrorHook.h"

namespace {

TEST(MessageGuard, AThrowingListenerIsReportedAndTheNextListenerStillHearsIt) {
  core::MessageManager bus;
  std::vector<std::string> seen;
  engine::ErrorHook previous =
      engine::setErrorHook([&](const std::string& m, const std::string& w) { seen.push_back(w + ": " + m); });
  // Both addresses serve as listener identities; only b is counted.
  int a = 0, b = 0;
  bus.addMessage(&a, "ping", [](core::MsgTarget, core::MsgPayload&) { throw std::runtime_error("listener"); }, "throws");
  bus.addMessage(&b, "ping", [&](core::MsgTarget, core::MsgPayload&) { ++b; }, "counts");
  bus.sendMessage(core::MsgPayload("ping"));
  // The hook captures seen by reference, so it must be replaced before this test returns.
  engine::setErrorHook(previous);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(seen, std::vector<std::string>{"message listener: listener"});
}

}  // namespace
