/*
 * Passes each line to the replaceable sink first, then to stderr unless quiet is set.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
bool g_quiet = false;
}  // namespace

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }

void logLine(LogLevel level, std::string_view text) {
  if (sink()) sink()(level, text);
  if (g_quiet) return;
  const char* prefix = level == LogLevel::Error ? "[ERROR] " : level == LogLevel::Info ? "[INFO] " : "";
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

std::string clipForLog(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // With maxBytes 2, "aé" (3 bytes) has a continuation byte at index 2, so cut drops to 1 and the
  // result is "a...(+2 bytes)".
  std::size_t cut = maxBytes;
  // Never end inside a character: back up over continuation bytes (10xxxxxx).
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}...(+{} bytes)", text.substr(0, cut), text.size() - cut);
}

}  // namespace engine
