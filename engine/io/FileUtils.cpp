/*
 * Reads, writes, lists and hashes files, and looks after the one folder the game saves in.
 * getWritablePath picks that folder from the environment and remembers it; lockWritableFolder
 * claims it for this process and clears leftover temporaries, and the claim lasts until
 * releaseWritableFolder closes the descriptor. Reading, saving, renaming and the like log their
 * own failures and report them as false or nullopt, so a caller only decides how to go on. A save
 * through writeFileAtomic runs open, write, sync, close and rename in that order, and a hook can
 * break it at four of those steps.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers: both give an empty string.
std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDirectory() {
  std::string home = envValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string withSlash(std::string p) {
  if (p.empty() || p.back() != '/') p.push_back('/');
  return p;
}

// Takes the code as an argument instead of reading errno itself, because a close or unlink on the
// way to the message may change errno.
std::string errnoText(int err) { return std::strerror(err); }

// Writes all of `bytes`, retrying short writes and interrupted calls.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  // A write may take only part: of 10 bytes it may accept 4, and the next round starts at p + 4
  // with 6 left. On failure errno is still that of the write, which the callers report. Empty
  // input succeeds without a call.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void syncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  // A bare file name has an empty parent path, which cannot be opened; its directory is the
  // current one.
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename has already happened, so a failure here does not turn the save into a
  // failed one.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const std::string& FileUtils::getWritablePath() {
  if (writablePath_.empty()) {
    std::string dir = envValue("ZOLVI_DATA_DIR");
    if (dir.empty()) {
      // The XDG rules ignore a relative XDG_DATA_HOME.
      std::string xdg = envValue("XDG_DATA_HOME");
      // With XDG_DATA_HOME at "/data" the folder becomes "/data/zolvi/"; with "data" or nothing it
      // falls back to the home directory.
      dir = (!xdg.empty() && xdg.front() == '/') ? withSlash(xdg) + "zolvi" : homeDirectory() + "/.local/share/zolvi";
    }
    // The path ends in a slash from here on, and lockWritableFolder relies on that when it appends
    // the lock's file name directly.
    writablePath_ = withSlash(dir);
  }
  // Checked on each call, not just the first, so a folder deleted while the game runs is made
  // again.
  if (!isDirectoryExist(writablePath_)) createDirectory(writablePath_);
  return writablePath_;
}

void FileUtils::resetWritablePath() {
  // The lock belongs to the old folder, so it is given up before the path is forgotten; the next
  // getWritablePath reads the environment anew.
  releaseWritableFolder();
  writablePath_.clear();
}

bool FileUtils::isFileExist(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

FileUtils::Kind FileUtils::kindOf(const std::string& path) const {
  struct stat st {};
  // stat follows symbolic links, so a link counts as what it points to and a dangling one as None.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return Kind::None;
  if (S_ISREG(st.st_mode)) return Kind::Regular;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  return Kind::Other;
}

const char* FileUtils::describe(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISREG(st.st_mode)) return "a file";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

std::optional<std::string> FileUtils::readFile(const std::string& path, std::size_t maxBytes) const {
  // A non-zero result is taken as an errno value and reported like a failed open, before the file
  // is touched.
  if (int err = plainFault(PlainOp::Read, path)) {
    printError("cannot open '{}' for reading: {}", path, errnoText(err));
    return std::nullopt;
  }
  // Non-blocking, so that a named pipe without a writer cannot hold the open; the type is checked
  // on the open descriptor, so nothing can be swapped in between a check and the read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    printError("cannot open '{}' for reading: {}", path, errnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    printError("not reading '{}': it is {}", path, describe(path));
    return std::nullopt;
  }
  std::string out;
  char buf[64 * 1024];
  while (out.size() < maxBytes) {
    // Keeps the total within maxBytes: for a limit of 100000 the first read asks for 65536 bytes
    // and, if it is filled, the next for 34464. A longer file is cut at the limit without an
    // error.
    const std::size_t want = std::min(sizeof buf, maxBytes - out.size());
    ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved before close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      printError("cannot read '{}': {}", path, errnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool FileUtils::writeFile(const std::string& path, std::string_view bytes) const {
  // Truncates the file in place, so a write that fails midway has already lost the old content;
  // writeFileAtomic is the one that keeps it. A newly created file is readable and writable by its
  // owner only.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    printError("cannot open '{}' for writing: {}", path, errnoText(errno));
    return false;
  }
  bool ok = writeAll(fd, bytes);
  int err = errno;
  // Some file systems report a write error only at close, so close counts towards the result. An
  // earlier write error keeps its own code.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) printError("cannot write '{}': {}", path, errnoText(err));
  return ok;
}

FileUtils::FaultAction FileUtils::fault(WriteStep step, const std::string& path) const {
  return faultHook_ ? faultHook_(step, path) : FaultAction::Proceed;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view bytes) const {
  // A name of its own for every write: two writers of one file (two games, or a game and a tool)
  // must never rename each other's half-written data into place.
  std::string tmp = path + kTemporaryMark + "XXXXXX";
  auto failed = [&](const char* what, int err, int fd) {
    if (fd >= 0) ::close(fd);
    // A failed open leaves no temporary to remove. The close and rename steps also pass -1, since
    // the descriptor is already closed, but their temporary exists and must go.
    if (fd >= 0 || what != std::string_view("open")) ::unlink(tmp.c_str());
    // Only a file that is really there is "kept": a directory in its place, or nothing, is not.
    if (isFileExist(path))
      printError("saving '{}' failed ({}): {}; the previous file is kept", path, what, errnoText(err));
    else
      printError("saving '{}' failed ({}): {}; nothing was saved there", path, what, errnoText(err));
    return false;
  };

  FaultAction a = fault(WriteStep::Open, path);
  // Crash returns without going through failed, here and at the later steps: a process that dies
  // cleans nothing up, so any temporary already made stays behind, as lockWritableFolder expects
  // to find it.
  if (a == FaultAction::Crash) return false;
  // mkostemp replaces the six X characters in tmp with the name it really created, so tmp is the
  // path to unlink or rename afterwards.
  int fd = a == FaultAction::Fail ? -1 : ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return failed("open", a == FaultAction::Fail ? EACCES : errno, -1);

  a = fault(WriteStep::Write, path);
  if (a != FaultAction::Proceed) {
    // A full disk or a crash mid-write leaves part of the data in the temporary file.
    writeAll(fd, bytes.substr(0, bytes.size() / 2));
    if (a == FaultAction::Crash) {
      ::close(fd);
      return false;
    }
    return failed("write", ENOSPC, fd);
  }
  if (!writeAll(fd, bytes)) return failed("write", errno, fd);

  a = fault(WriteStep::Sync, path);
  if (a == FaultAction::Crash) {
    ::close(fd);
    return false;
  }
  if (a == FaultAction::Fail) return failed("sync", EIO, fd);
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on an empty or partial file.
  if (::fsync(fd) != 0) return failed("sync", errno, fd);
  if (::close(fd) != 0) return failed("close", errno, -1);

  a = fault(WriteStep::Rename, path);
  if (a == FaultAction::Crash) return false;
  if (a == FaultAction::Fail) return failed("rename", EIO, -1);
  // The temporary stands in the same directory as the target, so the rename stays within one file
  // system and replaces the old file in a single step: a reader sees the old content or the new,
  // never a mix.
  if (::rename(tmp.c_str(), path.c_str()) != 0) return failed("rename", errno, -1);
  syncDirectoryOf(path);
  return true;
}

std::vector<std::string> FileUtils::temporariesOf(const std::string& path) const {
  std::vector<std::string> out;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + kTemporaryMark;
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 6 is the length of the suffix mkostemp fills in. Matching the exact length keeps out
    // longer names that merely begin the same way.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool FileUtils::lockWritableFolder() {
  const std::string dir = getWritablePath();
  // Already held for this folder. Releasing and locking again would open a gap in which another
  // game could take it.
  if (lockFd_ >= 0 && lockedPath_ == dir) return true;
  releaseWritableFolder();
  const std::string lockFile = dir + kLockFileName;
  // O_CLOEXEC matters here: a program started from the game would otherwise inherit the descriptor
  // and keep the folder locked after the game has ended.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    printError("cannot open the data folder's lock '{}': {}", lockFile, errnoText(errno));
    return false;
  }
  // LOCK_NB makes a second game fail at once instead of waiting for the first to end.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      printError("the data folder '{}' is in use by another running game; only one game may use it at a time", dir);
    else
      printError("cannot lock the data folder '{}': {}", dir, errnoText(err));
    return false;
  }
  lockFd_ = fd;
  lockedPath_ = dir;
  // Holding the lock, nobody else is saving here: temporaries left are from a game that died mid-save.
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t mark = name.rfind(kTemporaryMark);
    // Accepts a non-empty target name, the mark and exactly six characters, the shape
    // writeFileAtomic gives its temporaries. This must run only under the lock, or it could delete
    // a file another game is still writing.
    if (mark != std::string::npos && mark > 0 && name.size() == mark + std::strlen(kTemporaryMark) + 6)
      ::unlink(it->path().c_str());
  }
  return true;
}

void FileUtils::releaseWritableFolder() {
  // Closing the descriptor drops the lock; the lock file itself stays in the folder. Calling this
  // with no lock held does nothing harmful, so callers need not check.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  lockedPath_.clear();
}

bool FileUtils::removeFile(const std::string& path) const {
  std::error_code ec;
  // remove answers false without an error code when nothing was there, and that is reported as a
  // failure too.
  if (!fs::remove(path, ec) || ec) {
    printError("cannot remove '{}': {}", path, ec ? ec.message() : std::string("no such file"));
    return false;
  }
  return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  if (int err = plainFault(PlainOp::Rename, from)) {
    printError("cannot rename '{}' to '{}': {}", from, to, errnoText(err));
    return false;
  }
  // An existing file at the target is replaced silently, so a caller that wants to keep it must
  // pick a free name first, as setAside does for the device identifier.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    printError("cannot rename '{}' to '{}': {}", from, to, errnoText(errno));
    return false;
  }
  return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the outcome, because create_directories also returns false when the directory
  // already exists.
  if (isDirectoryExist(path)) return true;
  printError("cannot create directory '{}': {}", path, ec ? ec.message() : std::string("not a directory"));
  return false;
}

std::vector<std::string> FileUtils::listDirectory(const std::string& path, bool recursive) const {
  std::vector<std::string> out;
  std::error_code ec;
  if (recursive) {
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      out.push_back(it->path().string());
  } else {
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().string());
  }
  // An error partway ends the walk; it is logged, and the entries found until then are still
  // returned.
  if (ec) printError("cannot list '{}': {}", path, ec.message());
  // Directory order is up to the file system; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::string FileUtils::md5(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // A failed digest gives an empty string, while a real one has 32 characters, also for empty
  // input.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) {
    printError("MD5 failed");
    return {};
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: the byte 0xAF gives index 10, "a", then index 15, "f".
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

std::optional<std::string> FileUtils::md5File(const std::string& path) const {
  auto bytes = readFile(path);
  // An unreadable file gives nullopt rather than the digest of empty text, so the two cannot be
  // confused.
  if (!bytes) return std::nullopt;
  return md5(*bytes);
}

FileUtils& fileUtils() {
  // Made on first use and shared by the whole process, so the remembered folder and its lock are
  // the same for every caller.
  static FileUtils instance;
  return instance;
}

}  // namespace engine
