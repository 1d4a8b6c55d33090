#include "engine/device/DeviceId.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "device_id";

std::map<std::string, std::string>& known() {
  static std::map<std::string, std::string> m;
  return m;
}

// Far more than an identifier and its line end: what is beyond it is not read.
constexpr std::size_t kMaxIdFileBytes = 4096;
constexpr int kMaxAsideFiles = 10;

std::string firstLine(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\n'));
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Renames what stands at `file` to the first free ".bad" name, so nothing the player had is lost.
bool setAside(const std::string& file) {
  std::string aside = file + ".bad";
  for (int i = 1; i < kMaxAsideFiles && fileUtils().kindOf(aside) != FileUtils::Kind::None; ++i)
    aside = file + ".bad." + std::to_string(i);
  if (!fileUtils().renameFile(file, aside)) return false;
  printError("device: {} was kept as {}", file, aside);
  return true;
}

// A new identifier, kept in `file` when it can be written (atomically, so a crash never leaves
// half of one).
std::string makeAndKeep(const std::string& dir, const std::string& file) {
  std::string id = makeUuidV4();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (fileUtils().writeFileAtomic(file, id + "\n"))
    printInfo("device: made a new device identifier in {}", file);
  else
    printError("device: cannot keep the device identifier in {}; it lasts this run only", file);
  return id;
}

// What the start-up uses. Only a regular file is ever opened: a named pipe would block the open
// for good. A file that cannot be read stays as it is (it may well be readable at the next start,
// and the server knows the player by it); this run uses an identifier of its own.
std::string readOrMake(const std::string& dir) {
  const std::string file = (fs::path(dir) / kFileName).string();
  switch (fileUtils().kindOf(file)) {
    case FileUtils::Kind::None:
      return makeAndKeep(dir, file);
    case FileUtils::Kind::Regular: {
      auto bytes = fileUtils().readFile(file, kMaxIdFileBytes);
      if (!bytes) {
        printError("device: {} cannot be read; it is kept, and this run uses an identifier of its own that is not kept",
                   file);
        return makeUuidV4();
      }
      std::string id = firstLine(*bytes);
      if (isUuidText(id)) return id;
      printError("device: {} holds no device identifier", file);
      if (!setAside(file)) {
        printError("device: {} cannot be moved aside; this run uses an identifier of its own that is not kept", file);
        return makeUuidV4();
      }
      return makeAndKeep(dir, file);
    }
    default:
      printError("device: {} is {}, not a file; it is moved aside", file, FileUtils::describe(file));
      if (!setAside(file)) {
        printError("device: {} cannot be moved aside; this run uses an identifier of its own that is not kept", file);
        return makeUuidV4();
      }
      return makeAndKeep(dir, file);
  }
}

}  // namespace

std::string makeUuidV4() {
  // The game's shared random generator is seeded for replayable runs; the identifier must not be
  // reproducible and must not take draws from it.
  std::array<std::uint8_t, 16> b{};
  try {
    std::random_device rd;
    // Four bytes come from each 32-bit draw, low byte first. If a draw throws midway, the fallback
    // fills all 16 bytes anew.
    for (std::size_t i = 0; i < b.size(); i += 4) {
      std::uint32_t v = rd();
      for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
  } catch (const std::exception& e) {
    // No entropy source: the time and the process still make a clash between devices unlikely.
    printError("device: no system random source ({}); using the clock", e.what());
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(getpid())};
    std::mt19937_64 gen(seq);
    for (std::size_t i = 0; i < b.size(); i += 8) {
      std::uint64_t v = gen();
      for (std::size_t k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
  }
  // The high half of byte 6 becomes 4 and the low half stays random: 0xAB turns into 0x4B. In byte
  // 8 only the top two bits are fixed, so 0xFF turns into 0xBF.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
    // isUuidText checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[b[i] >> 4]);
    out.push_back(hex[b[i] & 0x0F]);
  }
  return out;
}

bool isUuidText(const std::string& t) {
  if (t.size() != 36) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
  }
  return true;
}

std::string deviceId(const std::string& dir) {
  auto it = known().find(dir);
  if (it != known().end()) return it->second;
  std::string id = readOrMake(dir.empty() ? std::string(".") : dir);
  known()[dir] = id;
  return id;
}

void forgetDeviceIds() { known().clear(); }

}  // namespace engine
