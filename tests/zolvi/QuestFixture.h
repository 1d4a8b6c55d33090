// A clean question-engine state for each test: fresh run state, a hand-driven clock (the builder
// reseeds from it), the real platform name and a log sink that keeps what was said.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/Platform.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/ZolviGlobal.h"

class QuestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
    clock_ = std::make_shared<engine::ManualClock>(1234.5678);
    engine::setClock(clock_);
    engine::setPlatformName("");
    engine::random().seed(7);
    previous_ = engine::setLogSink([this](engine::LogLevel, std::string_view line) {
      if (keepLog_) log_.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::setLogSink(previous_);
    engine::setClock(nullptr);
    engine::setPlatformName("");
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
  }
  // Moves the clock on to its next reading. Readings are set, not summed: summed steps pick up binary
  // noise in the digits the seed is taken from, and many readings would then share one seed.
  void tick() { clock_->setProcessMs(1000.0 + static_cast<double>(++ticks_) * 0.7391); }

  std::shared_ptr<engine::ManualClock> clock_;
  long long ticks_ = 0;
  std::vector<std::string> log_;
  bool keepLog_ = true;
  engine::LogSink previous_;
};
