/*
 * Checks a link, then hands it to a replacement opener, the log or a new process, in that order of
 * choice. launchDetached forks twice and learns through a pipe whether the program started: a
 * successful exec closes the pipe's write end, a failed one sends its errno first. The parent
 * waits for the short-lived middle process and the pipe, not for the program itself.
 */
#include "engine/device/OpenUrl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/device/Platform.h"

namespace engine {
namespace {

UrlOpener& opener() {
  static UrlOpener o;
  return o;
}

// The prefix must be given in lower case, since only s is lowered.
bool startsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isWebUrl(const std::string& url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "http://"))
    rest = 7;
  else if (startsWithNoCase(url, "https://"))
    rest = 8;
  else
    return false;
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool launchDetached(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  // Everything the children need is made before fork: after it only exec and _exit are called.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int report[2];
  // Close-on-exec is what makes the write end vanish when the program takes over; without it the
  // read below would block until the program ended.
  if (pipe2(report, O_CLOEXEC) != 0) {
    printError("launch: no pipe ({})", std::strerror(errno));
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    int e = errno;
    close(report[0]);
    close(report[1]);
    printError("launch: cannot start {} ({})", args[0], std::strerror(e));
    return false;
  }
  if (child == 0) {
    // The middle process exits at once, so the program is adopted by init and never left a zombie.
    close(report[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int devnull = open("/dev/null", O_RDONLY);
      if (devnull >= 0) dup2(devnull, STDIN_FILENO);
      execvp(argv[0], argv.data());
      int e = errno;
      ssize_t w = write(report[1], &e, sizeof e);
      (void)w;
      // _exit skips the atexit handlers and stream flushing that belong to the game's process.
      _exit(127);
    }
    if (grandchild < 0) {
      int e = errno;
      ssize_t w = write(report[1], &e, sizeof e);
      (void)w;
    }
    _exit(0);
  }
  // The parent's own copy must go before the read, or end of file would never arrive.
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when exec succeeded; otherwise it carries the errno.
  int failure = 0;
  ssize_t got;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    printError("launch: cannot start {} ({})", args[0], std::strerror(failure));
    return false;
  }
  return true;
}

bool openURL(const std::string& url) {
  if (!isWebUrl(url)) {
    printError("open url: refused, not an http(s) link: \"{}\"", url);
    return false;
  }
  if (opener()) return opener()(url);
  if (headlessRun()) {
    printLog("open url", "headless, not opened: {}", url);
    return true;
  }
  printLog("open url", "{}", url);
  return launchDetached({"xdg-open", url});
}

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

}  // namespace engine
