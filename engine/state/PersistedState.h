// Keeps one JSON tree in a named file of the writable directory. A listener turns the tree into its
// stored record on save and the record back into the tree on load (that is where encryption lives);
// this class puts the record in an envelope that detects a damaged file, and replaces the file
// atomically so that a crash or a full disk during a save leaves the previous file whole. A file that
// cannot be read back is renamed aside (".bad") rather than silently overwritten, and so is anything
// that is not a file (a directory, a named pipe) standing where the file belongs. When such an
// entry cannot be moved, the record lives in a second file beside it (".alt") until the way is
// clear again, so saves still land.
//
// Envelope: 4 bytes "ZPS1", the 16-byte MD5 of the body, then the body: the listener's record in
// CBOR (so byte strings in the record are stored as they are).
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the listener is told: name is "save" (values = the tree) or "load" (values = the stored
// record); errorCode is set, and values null, when the service itself failed.
struct PersistedEvent {
  std::string name;
  nlohmann::json values;
  std::optional<std::string> errorCode;
};

// Gives back the stored record on "save" and the tree on "load"; nothing when it cannot.
using PersistedListener = std::function<std::optional<nlohmann::json>(const PersistedEvent&)>;

class PersistedState {
 public:
  // Error codes handed to the listener.
  static constexpr const char* kReadFailed = "readFailed";
  static constexpr const char* kBadEnvelope = "badEnvelope";
  static constexpr const char* kBadRecord = "badRecord";
  static constexpr const char* kEncodeFailed = "encodeFailed";
  static constexpr const char* kWriteFailed = "writeFailed";
  static constexpr const char* kNotAFile = "notAFile";

  PersistedState() = default;
  // fileName is a plain name inside the writable directory (no folders).
  PersistedState(std::string fileName, PersistedListener listener);
  // The same, on an existing object; false when the name is not a plain file name.
  bool init(std::string fileName, PersistedListener listener);

  // The full path of the file in the writable directory, or empty before init.
  std::string getFilePath() const;
  // Where the record goes while the file's own place is taken by something that cannot be moved.
  std::string getFallbackPath() const;
  // Whether saves go to the fallback file now.
  bool usingFallback() const { return mainBlocked_; }
  // Whether there is a record to load: the file, or the fallback file.
  bool isExist() const;

  // The tree, or nothing: no file, or a file that cannot be read, unwrapped or turned back into a
  // tree by the listener. A file in the last case, and anything at the path that is not a file, is
  // renamed aside before this returns.
  std::optional<nlohmann::json> load();
  // Replaces the file with the tree's record; false (logged, old file kept) when that fails.
  bool save(const nlohmann::json& tree);

  // The envelope, exposed so tests can build damaged files. wrap gives empty bytes for a record
  // nested too deeply to be stored (and read back).
  static std::string wrap(const nlohmann::json& record);
  static std::optional<nlohmann::json> unwrap(std::string_view bytes);

 private:
  std::optional<nlohmann::json> call(const PersistedEvent& event) const;
  void fail(const char* code) const;
  // Renames what stands at `path` to the first free ".bad" name; false when it cannot be moved.
  bool setAside(const std::string& path);
  // The file's own place cannot be written: saves go to the fallback until it is free.
  void block(const std::string& why);
  // Reads, unwraps and hands the record to the listener; a damaged file is set aside. `unread` is
  // set when the file could not be read at all or could not be moved.
  std::optional<nlohmann::json> loadFrom(const std::string& path, bool& unread);

  std::string fileName_;
  PersistedListener listener_;
  // The file at the path is known to be unreadable and must not be overwritten before it is moved.
  bool badFilePending_ = false;
  // The file's place is taken by something that could not be moved: the record is in the fallback.
  bool mainBlocked_ = false;
};

}  // namespace engine
