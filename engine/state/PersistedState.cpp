/*
 * Saves a JSON tree to one file and reads it back, with the listener converting between the tree
 * and its stored record in both directions. save asks the listener for a record, wraps it with a
 * digest and writes it out; load reads the bytes, checks them in unwrap and hands the record to
 * the listener. Both need a file name that init has accepted. They share badFilePending_, which
 * goes up when a file could not be read or moved aside and which save obeys before it writes.
 */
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
  // The flag speaks of the previous file, so a new name starts without it.
  badFilePending_ = false;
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

bool PersistedState::isExist() const { return !fileName_.empty() && fileUtils().isFileExist(getFilePath()); }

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

void PersistedState::setAside() {
  const std::string path = getFilePath();
  std::string aside = path + ".bad";
  // Tries .bad, then .bad.1 to .bad.9, and takes the first free name; if all ten exist, the loop
  // ends on .bad.9 and that name is used.
  for (int i = 1; i < kMaxAsideFiles && fileUtils().isFileExist(aside); ++i) aside = path + ".bad." + std::to_string(i);
  if (fileUtils().renameFile(path, aside)) {
    printError("persisted state: unreadable '{}' kept as '{}'", path, aside);
    badFilePending_ = false;
  } else {
    badFilePending_ = true;
  }
}

std::optional<nlohmann::json> PersistedState::load() {
  if (fileName_.empty()) {
    printError("persisted state: load before init");
    return std::nullopt;
  }
  if (!isExist()) return std::nullopt;
  auto bytes = fileUtils().readFile(getFilePath());
  if (!bytes) {
    // Not moved: a file that cannot be opened may well be fine once the cause goes away, but it must
    // still not be overwritten by the next save.
    badFilePending_ = true;
    fail(kReadFailed);
    return std::nullopt;
  }
  auto record = unwrap(*bytes);
  if (!record) {
    setAside();
    fail(kBadEnvelope);
    return std::nullopt;
  }
  auto tree = call(PersistedEvent{"load", std::move(*record), std::nullopt});
  if (!tree) {
    setAside();
    fail(kBadRecord);
    return std::nullopt;
  }
  badFilePending_ = false;
  return tree;
}

bool PersistedState::save(const nlohmann::json& tree) {
  if (fileName_.empty()) {
    printError("persisted state: save before init");
    return false;
  }
  // load leaves the flag up after a failed read or a failed move, so the move is tried now;
  // success lowers the flag and the save goes on.
  if (badFilePending_ && isExist()) setAside();
  if (badFilePending_) {
    printError("persisted state: '{}' could not be read or moved aside; not overwriting it", getFilePath());
    call(PersistedEvent{"save", nullptr, std::string(kWriteFailed)});
    return false;
  }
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
  if (!fileUtils().writeFileAtomic(getFilePath(), bytes)) {
    call(PersistedEvent{"save", nullptr, std::string(kWriteFailed)});
    return false;
  }
  return true;
}

}  // namespace engine
