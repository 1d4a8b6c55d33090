// A run as a child plays it, stepped on logic-only frames (drawing only for pictures), with the
// halts before questions as the points a test acts at.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "RunFixture.h"

class QuestionRunFixture : public zolvitest::RunFixture {
 protected:
  // Frames of logic only on the harness's clock; the frames run until `done`, or -1 after `max`.
  int runUntil(const std::function<bool()>& done, int max) {
    for (int i = 0; i <= max; ++i) {
      if (done()) return i;
      h.clock().setProcessMs(h.clock().processMs() + 1000.0 / 60.0);
      h.clock().setWallSeconds(h.clock().wallSeconds() + 1.0 / 60.0);
      h.director().update();
    }
    return -1;
  }
  // Runs until the world halts before the current question; that question.
  std::shared_ptr<zolvi::Question> nextHalt(int max = 5000) {
    const int f = runUntil([&] { return cq() && logic().IsPause; }, max);
    return f < 0 ? nullptr : cq();
  }
  // Answers right at every halt until one of `kind` (and `action`, when given) halts the runner;
  // nullptr when none came within the level.
  std::shared_ptr<zolvi::Question> playUntil(zolvi::QuestingType kind, std::optional<zolvi::QuestingActionType> action = {}) {
    for (int n = 0; n < 20; ++n) {
      auto q = nextHalt();
      if (!q) return nullptr;
      const auto& m = *q->questModel;
      if (m.questType == kind && (!action || m.actionType == *action)) return q;
      if (m.questType == zolvi::QuestingType::boss) return nullptr;
      auto entry = answerOf(*q);
      if (!entry) return nullptr;
      typeEntry(*entry);
    }
    return nullptr;
  }
  // Starts levels of the map until one halts the runner at such a question.
  std::shared_ptr<zolvi::Question> findInRun(int map, zolvi::QuestingType kind, std::optional<zolvi::QuestingActionType> action = {}) {
    for (int level = 1; level <= 5; ++level) {
      h.director().reset();  // the last run leaves before the next starts
      startRun({map, level, 1, zolvi::PlayType::Challenge, false});
      if (auto q = playUntil(kind, action)) return q;
    }
    return nullptr;
  }
  template <typename T>
  bool onScene() const {
    for (const auto& c : h.scene()->getChildren())
      if (std::dynamic_pointer_cast<T>(c)) return true;
    return false;
  }
};
