// Collects what is logged while it lives, so a test can check what was said (and what was not).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class CapturedLog {
 public:
  CapturedLog() {
    previous_ = engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~CapturedLog() { engine::setLogSink(std::move(previous_)); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

  // How many lines hold `part`.
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.text.find(part) != std::string::npos;
    return n;
  }
  bool has(const std::string& part) const { return count(part) > 0; }
  int errors() const {
    int n = 0;
    for (const auto& l : lines) n += l.level == engine::LogLevel::Error;
    return n;
  }
  std::string all() const {
    std::string out;
    for (const auto& l : lines) out += l.text + "\n";
    return out;
  }

 private:
  engine::LogSink previous_;
};

}  // namespace testsupport
