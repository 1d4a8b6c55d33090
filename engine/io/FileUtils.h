// Files of the game: the writable directory the player's data lives in, and the small set of file
// operations the rest of the program needs (exists, read, write, remove, rename, walk, mkdir, MD5).
// Bytes travel in std::string. Failures are logged and returned, never thrown. The atomic write is
// the one way to replace a file that must never be left half-written; a test can inject faults
// into its steps to play a full disk or a crash.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
 public:
  // The steps of an atomic write, in order, where a fault can be injected.
  enum class WriteStep { Open, Write, Sync, Rename };
  // Proceed: the step runs. Fail: the step fails as a system call would (the temporary file is
  // cleaned up and the write reports failure). Crash: everything stops as if the process died right
  // there; the disk is left exactly as it is, temporary file included.
  enum class FaultAction { Proceed, Fail, Crash };
  using WriteFaultHook = std::function<FaultAction(WriteStep, const std::string& targetPath)>;
  // The plain operations a test can make fail as the system would, with the errno the hook gives
  // (0: the operation runs). Lets a test play an unreadable file or an immovable entry as root.
  enum class PlainOp { Read, Rename };
  using PlainFaultHook = std::function<int(PlainOp, const std::string& path)>;
  // What stands at a path (symbolic links followed; a dangling link counts as nothing).
  enum class Kind { None, Regular, Directory, Other };

  // The writable directory, ending with '/', created on first use: $ZOLVI_DATA_DIR when set,
  // else $XDG_DATA_HOME/zolvi/, else ~/.local/share/zolvi/.
  const std::string& getWritablePath();
  // Forgets the directory (and lets go of its lock), so the next use reads the environment again.
  void resetWritablePath();

  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  Kind kindOf(const std::string& path) const;
  // "a directory", "a named pipe", ...: for log lines about an entry that is not a file.
  static const char* describe(const std::string& path);

  // Only a regular file is read: anything else (a directory, a named pipe that would block the
  // open, a device) is refused with a log line. At most maxBytes are read.
  std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes = SIZE_MAX) const;
  // Plain write: truncates and writes in place. For files that may be lost without harm.
  bool writeFile(const std::string& path, std::string_view bytes) const;
  // Writes beside the target (a temporary of its own, path + ".tmp." and six characters), flushes
  // it to disk and renames it over the target, so the target is either the old file or the new
  // one, never a mixture, even with two writers at once.
  bool writeFileAtomic(const std::string& path, std::string_view bytes) const;
  // The temporaries of atomic writes of `path` that are on the disk now (a crash leaves them).
  std::vector<std::string> temporariesOf(const std::string& path) const;
  // One game per data folder: an advisory lock on a file in the writable directory, held until
  // the process ends or the directory is reset. False, with a clear log line, when another process
  // holds it. Once held, the temporaries that a game which died mid-save left are removed.
  bool lockWritableFolder();
  void releaseWritableFolder();
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& from, const std::string& to) const;
  // mkdir -p; true when the directory exists afterwards.
  bool createDirectory(const std::string& path) const;
  // Every entry below a directory (files and folders), full paths, sorted.
  std::vector<std::string> listDirectory(const std::string& path, bool recursive) const;

  // Lower-case hex MD5.
  static std::string md5(std::string_view bytes);
  std::optional<std::string> md5File(const std::string& path) const;

  // Test support: faults in atomic writes. An empty hook turns injection off.
  void setWriteFaultHook(WriteFaultHook hook) { faultHook_ = std::move(hook); }
  void setPlainFaultHook(PlainFaultHook hook) { plainHook_ = std::move(hook); }

 private:
  FaultAction fault(WriteStep step, const std::string& path) const;

  static constexpr const char* kTemporaryMark = ".tmp.";
  static constexpr const char* kLockFileName = ".lock";

  std::string writablePath_;
  int plainFault(PlainOp op, const std::string& path) const { return plainHook_ ? plainHook_(op, path) : 0; }

  WriteFaultHook faultHook_;
  PlainFaultHook plainHook_;
  int lockFd_ = -1;
  std::string lockedPath_;
};

// The process-wide file service.
FileUtils& fileUtils();

}  // namespace engine
