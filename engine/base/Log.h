// Logging for the whole program: every line goes to stderr through fmt, and a test may put a sink
// in front to read what was said (start-up order, error texts) without parsing stderr.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Plain, Info, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty function restores plain stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Writes one finished line (no trailing newline needed).
void logLine(LogLevel level, std::string_view text);
// Turns stderr output off or on (the sink, if any, still receives every line).
void setLogQuiet(bool quiet);

// The longest value from outside (a server's field, a form value) that a log line carries whole.
inline constexpr std::size_t kMaxLoggedValue = 256;
// `text` as a log line may show it: cut to at most maxBytes on a UTF-8 character boundary, with
// the number of bytes left out, so that no outside value can flood the log.
std::string clipForLog(std::string_view text, std::size_t maxBytes = kMaxLoggedValue);

template <typename... Args>
void print(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Plain, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void printInfo(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void printError(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}
// A tagged line: "[tag] text".
template <typename... Args>
void printLog(std::string_view tag, fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Plain, fmt::format("[{}] {}", tag, fmt::format(f, std::forward<Args>(args)...)));
}

}  // namespace engine
