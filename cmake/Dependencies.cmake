# Debian packages the whole build links against, gathered into one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(AV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

add_library(zolvi_deps INTERFACE)
target_link_libraries(zolvi_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::PIXMAN nlohmann_json::nlohmann_json fmt::fmt CURL::libcurl
  OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS})
# The film decoder is opened at run time when a film plays (engine/video/LibavLibrary): the game
# takes its headers only. Whatever encodes or inspects films itself (tests) links PkgConfig::AV.
target_include_directories(zolvi_deps INTERFACE ${AV_INCLUDE_DIRS})
# So is the sound library (engine/audio/MixerLibrary), when there is a sound device to play on.
# The tests that ask the mixer itself link PkgConfig::MIXER.
target_include_directories(zolvi_deps INTERFACE ${MIXER_INCLUDE_DIRS})

if(ZOLVI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12 reports false maybe-uninitialized warnings on sanitizer-instrumented variants and
  # strings; the Release build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
