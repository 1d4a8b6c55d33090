/*
 * Gives each directory one lasting identifier by trying three places in turn: the map of this
 * process, the file on disk, then a freshly made UUID. What is found or made goes into the map, so
 * a directory text that has been answered once is not read from disk again until forgetDeviceIds()
 * empties it. The format check is applied to what the file holds, so a damaged file counts as none
 * and is replaced.
 */
#include "engine/device/DeviceId.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "device_id";

std::map<std::string, std::string>& known() {
  static std::map<std::string, std::string> m;
  return m;
}

std::string readId(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text;
  std::getline(in, text);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return isUuidText(text) ? text : std::string();
}

// Written beside the target and renamed over it, so a crash never leaves half an identifier.
bool writeId(const fs::path& dir, const fs::path& file, const std::string& id) {
  std::error_code ec;
  // A failure here is not checked by itself: when the directory is missing, opening the temporary
  // file below fails and reports it.
  fs::create_directories(dir, ec);
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << id << '\n';
    out.flush();
    if (!out) {
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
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
  fs::path d(dir.empty() ? std::string(".") : dir);
  fs::path file = d / kFileName;
  std::string id = readId(file);
  if (id.empty()) {
    id = makeUuidV4();
    if (writeId(d, file, id))
      printInfo("device: made a new device identifier in {}", file.string());
    else
      printError("device: cannot keep the device identifier in {}; it lasts this run only", file.string());
  }
  // Stored even when the write failed, so later calls in this run still get the same identifier.
  known()[dir] = id;
  return id;
}

void forgetDeviceIds() { known().clear(); }

}  // namespace engine
