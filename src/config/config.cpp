/*
 * Builds one process-wide Settings object from environment variables, falling back to the literals
 * in load. It is filled on first use and handed out by reference, so a change made by one caller
 * is seen by the others.
 */
#include "config/config.h"

#include <cstdlib>
#include <string>

namespace config {
namespace {

// A variable that is set but empty counts as an override and gives an empty string.
std::string fromEnv(const char* name, std::string fallback) {
  std::string key = std::string("ZOLVI_") + name;
  const char* v = std::getenv(key.c_str());
  return v ? std::string(v) : std::move(fallback);
}

int fromEnvInt(const char* name, int fallback) {
  std::string v = fromEnv(name, "");
  if (v.empty()) return fallback;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  // The whole text must be a number from 1 to 65535: "9000" gives 9000, while "80a", "0" and
  // "65536" give the fallback.
  return (end && *end == '\0' && n > 0 && n < 65536) ? static_cast<int>(n) : fallback;
}

Settings load() {
  Settings s;
  s.HTTP_SERVER_PATH = fromEnv("HTTP_SERVER_PATH", "api.orvelane.example");
  s.HTTP_SERVER_PORT = fromEnvInt("HTTP_SERVER_PORT", 8080);
  s.SOCKET_SERVER_PATH = fromEnv("SOCKET_SERVER_PATH", "socket.orvelane.example");
  s.SOCKET_SERVER_PORT = fromEnvInt("SOCKET_SERVER_PORT", 50000);
  s.xxteaKey = fromEnv("xxteaKey", "zolvikey2016");
  s.ADS_SWITCH_URL = fromEnv("ADS_SWITCH_URL", "http://www.orvelane.example/ads/switch.json");
  s.SHARE_IMAGE_URL = fromEnv("SHARE_IMAGE_URL", "http://file.orvelane.example/share/icon.png");
  s.CHANNEL_SDK_APPKEY = fromEnv("CHANNEL_SDK_APPKEY", "");
  s.CHANNEL_SDK_SECRET = fromEnv("CHANNEL_SDK_SECRET", "");
  s.CHANNEL_SDK_PRIVATE_KEY = fromEnv("CHANNEL_SDK_PRIVATE_KEY", "");
  s.CHANNEL_SDK_LOGIN_SERVER = fromEnv("CHANNEL_SDK_LOGIN_SERVER", "");
  return s;
}

Settings& current() {
  static Settings s = load();
  return s;
}

}  // namespace

Settings& settings() { return current(); }

// Assigns into the same object: references handed out earlier stay valid, and values set directly
// are overwritten.
void resetSettings() { current() = load(); }

}  // namespace config
