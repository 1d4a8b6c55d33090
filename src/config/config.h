// Build flags and deployment settings. The flags are fixed for this build; the deployment settings
// (server addresses, the save key, the channel SDK's values) have defaults here and can be set for a
// deployment, or a test, through environment variables named ZOLVI_<NAME> (ZOLVI_HTTP_SERVER_PATH,
// ZOLVI_xxteaKey, ...). Secret values are never logged.
#pragma once

#include <string>

namespace config {

// Build flags.
inline constexpr int DEBUG = 1;
inline constexpr bool DEBUG_FPS = false;
inline constexpr bool DEBUG_MEM = false;
inline constexpr bool LOAD_DEPRECATED_API = false;
inline constexpr bool LOAD_SHORTCODES_API = true;
inline constexpr const char* CONFIG_SCREEN_ORIENTATION = "landscape";
inline constexpr int CONFIG_SCREEN_WIDTH = 1024;
inline constexpr int CONFIG_SCREEN_HEIGHT = 768;
inline constexpr const char* CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";
inline constexpr bool IS_ORVELANE_PLAT = false;
// The configured value; the start-up switches the running flag off on a desktop.
inline constexpr bool IS_CHANNEL_SDK_CONFIGURED = true;
// The Android host carries a native statistics agent; not in this build.
inline constexpr bool HAS_TONGJI_SDK = false;

// Deployment settings, read once (environment override, else the default) and then kept; tests may
// set them directly.
struct Settings {
  std::string HTTP_SERVER_PATH;
  int HTTP_SERVER_PORT = 8080;
  std::string SOCKET_SERVER_PATH;
  int SOCKET_SERVER_PORT = 50000;
  // Twelve characters, eight lower-case letters and four digits: encrypts the save file.
  std::string xxteaKey;
  // The ads switch list's address on the maker's web server.
  std::string ADS_SWITCH_URL;
  // The image that goes with a share, on the maker's file server.
  std::string SHARE_IMAGE_URL;
  // The channel SDK's values: empty unless a deployment provides them.
  std::string CHANNEL_SDK_APPKEY;
  std::string CHANNEL_SDK_SECRET;
  std::string CHANNEL_SDK_PRIVATE_KEY;
  std::string CHANNEL_SDK_LOGIN_SERVER;
  // The HTTP queue's time-out in seconds (10); tests shorten it.
  double HTTP_TIMEOUT_SECONDS = 10.0;
};

Settings& settings();
// Reads the defaults and the environment afresh (a clean process state for tests).
void resetSettings();

}  // namespace config
