#include "engine/state/PersistedState.h"

#include <openssl/evp.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'Z', 'P', 'S', '1'};
constexpr std::size_t kDigestSize = 16;
constexpr std::size_t kHeaderSize = sizeof kMagic + kDigestSize;
constexpr int kMaxAsideFiles = 10;

// Gives the 16 raw digest bytes, not hex text. A failure gives an empty string, which cannot equal
// the 16 stored bytes in unwrap.
std::string rawMd5(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1 || len != kDigestSize) return {};
  return std::string(reinterpret_cast<const char*>(digest), len);
}

// A slash, a dot name or an embedded NUL is refused because getFilePath appends the name to the
// writable path as it stands.
bool plainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

// The result of init is lost here: after a refused name the object stays without one, and load and
// save log that and return.
PersistedState::PersistedState(std::string fileName, PersistedListener listener) {
  init(std::move(fileName), std::move(listener));
}

bool PersistedState::init(std::string fileName, PersistedListener listener) {
  badFilePending_ = false;
  mainBlocked_ = false;
  if (!plainFileName(fileName)) {
    printError("persisted state: '{}' is not a plain file name", fileName);
    fileName_.clear();
    listener_ = nullptr;
    return false;
  }
  fileName_ = std::move(fileName);
  listener_ = std::move(listener);
  return true;
}

std::string PersistedState::getFilePath() const {
  return fileName_.empty() ? std::string() : fileUtils().getWritablePath() + fileName_;
}

std::string PersistedState::getFallbackPath() const {
  return fileName_.empty() ? std::string() : getFilePath() + ".alt";
}

bool PersistedState::isExist() const {
  if (fileName_.empty()) return false;
  return fileUtils().isFileExist(getFilePath()) || fileUtils().isFileExist(getFallbackPath());
}

std::string PersistedState::wrap(const nlohmann::json& record) {
  if (!Json::withinDepth(record)) return {};
  std::vector<std::uint8_t> cbor = nlohmann::json::to_cbor(record);
  std::string body(cbor.begin(), cbor.end());
  std::string out(kMagic, sizeof kMagic);
  out += rawMd5(body);
  out += body;
  return out;
}

std::optional<nlohmann::json> PersistedState::unwrap(std::string_view bytes) {
  // A 20-byte file is a header with no body and is refused; 21 bytes is the least that reaches the
  // digest check. The size test must come first so that memcmp has four bytes to read.
  if (bytes.size() <= kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  std::string_view body = bytes.substr(kHeaderSize);
  if (rawMd5(body) != bytes.substr(sizeof kMagic, kDigestSize)) return std::nullopt;
  // A body whose digest matches can still be anything (a damaged writer, a crafted file): it is
  // decoded like any outside data, bounded and without throwing.
  return Json::decodeCbor(body);
}

// A missing listener, an exception and an empty answer all come back as nullopt, so callers treat
// them alike and nothing thrown by the listener escapes.
std::optional<nlohmann::json> PersistedState::call(const PersistedEvent& event) const {
  if (!listener_) return std::nullopt;
  try {
    return listener_(event);
  } catch (const std::exception& e) {
    printError("persisted state '{}': the {} listener failed: {}", fileName_, event.name, e.what());
    return std::nullopt;
  } catch (...) {
    printError("persisted state '{}': the {} listener failed", fileName_, event.name);
    return std::nullopt;
  }
}

void PersistedState::fail(const char* code) const { call(PersistedEvent{"load", nullptr, std::string(code)}); }

bool PersistedState::setAside(const std::string& path) {
  std::string aside = path + ".bad";
  for (int i = 1; i < kMaxAsideFiles && fileUtils().kindOf(aside) != FileUtils::Kind::None; ++i)
    aside = path + ".bad." + std::to_string(i);
  const char* what = FileUtils::describe(path);
  if (!fileUtils().renameFile(path, aside)) return false;
  printError("persisted state: '{}' ({}) cannot be used and is kept as '{}'", path, what, aside);
  return true;
}

void PersistedState::block(const std::string& why) {
  if (!mainBlocked_)
    printError("persisted state: '{}' {}; the record is kept in '{}' until that is cleared", getFilePath(), why,
               getFallbackPath());
  mainBlocked_ = true;
}

std::optional<nlohmann::json> PersistedState::loadFrom(const std::string& path, bool& unread) {
  unread = false;
  auto bytes = fileUtils().readFile(path);
  if (!bytes) {
    // Not moved: a file that cannot be opened may well be fine once the cause goes away, but it must
    // still not be overwritten by the next save.
    unread = true;
    fail(kReadFailed);
    return std::nullopt;
  }
  auto record = unwrap(*bytes);
  if (!record) {
    unread = !setAside(path);
    fail(kBadEnvelope);
    return std::nullopt;
  }
  auto tree = call(PersistedEvent{"load", std::move(*record), std::nullopt});
  if (!tree) {
    unread = !setAside(path);
    fail(kBadRecord);
    return std::nullopt;
  }
  return tree;
}

std::optional<nlohmann::json> PersistedState::load() {
  if (fileName_.empty()) {
    printError("persisted state: load before init");
    return std::nullopt;
  }
  badFilePending_ = false;
  mainBlocked_ = false;
  const std::string path = getFilePath();
  const FileUtils::Kind kind = fileUtils().kindOf(path);
  if (kind == FileUtils::Kind::Regular) {
    auto tree = loadFrom(path, badFilePending_);
    if (tree) return tree;
  } else if (kind != FileUtils::Kind::None) {
    // A directory or a pipe where the file belongs is never opened (a pipe would block the start).
    printError("persisted state: '{}' is {}, not a save file", path, FileUtils::describe(path));
    if (!setAside(path)) block("cannot be moved aside");
    fail(kNotAFile);
  }
  // Written while the file's own place could not be used: the latest record there is.
  bool ignored = false;
  if (fileUtils().isFileExist(getFallbackPath())) return loadFrom(getFallbackPath(), ignored);
  return std::nullopt;
}

bool PersistedState::save(const nlohmann::json& tree) {
  if (fileName_.empty()) {
    printError("persisted state: save before init");
    return false;
  }
  const std::string path = getFilePath();
  const FileUtils::Kind kind = fileUtils().kindOf(path);
  if (kind == FileUtils::Kind::None) {
    if (mainBlocked_) printLog("persisted state", "'{}' is free again; saving there", path);
    mainBlocked_ = false;
    badFilePending_ = false;
  } else if (mainBlocked_) {
    // Known not to move: tried once, not on every save. The way is looked at again each time.
  } else if (kind != FileUtils::Kind::Regular) {
    // A file cannot be renamed over a directory: move it, or write beside it.
    printError("persisted state: '{}' is {}, not a save file", path, FileUtils::describe(path));
    if (!setAside(path)) block("cannot be moved aside");
  } else if (badFilePending_) {
    if (setAside(path)) {
      badFilePending_ = false;
    } else {
      // Neither readable nor movable: it must not be overwritten, so the record goes beside it.
      block("could not be read or moved aside");
    }
  }
  const std::string target = mainBlocked_ ? getFallbackPath() : path;
  auto record = call(PersistedEvent{"save", tree, std::nullopt});
  if (!record) {
    call(PersistedEvent{"save", nullptr, std::string(kEncodeFailed)});
    return false;
  }
  std::string bytes = wrap(*record);
  if (bytes.empty()) {
    printError("persisted state '{}': the record is nested deeper than {} levels; not saved", fileName_, Json::kMaxDepth);
    call(PersistedEvent{"save", nullptr, std::string(kEncodeFailed)});
    return false;
  }
  if (!fileUtils().writeFileAtomic(target, bytes)) {
    call(PersistedEvent{"save", nullptr, std::string(kWriteFailed)});
    return false;
  }
  // The whole record is in its own place now; an older copy beside it must never be read again.
  if (!mainBlocked_ && fileUtils().isFileExist(getFallbackPath())) fileUtils().removeFile(getFallbackPath());
  return true;
}

}  // namespace engine
