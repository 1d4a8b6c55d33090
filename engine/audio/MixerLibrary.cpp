#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

template <typename Fn>
bool find(void* lib, const char* symbol, Fn& out, std::string& why) {
  out = reinterpret_cast<Fn>(dlsym(lib, symbol));
  if (!out && why.empty()) why = std::string("no ") + symbol;
  return out != nullptr;
}

MixerLibrary* load() {
  static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the library's file name below is version 2's");
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    printError("audio: the sound library did not load ({}); playing silently", dlerror());
    return nullptr;
  }
  static MixerLibrary mix;
  std::string why;
  bool ok = find(lib, "Mix_Init", mix.Mix_Init, why) && find(lib, "Mix_Quit", mix.Mix_Quit, why) &&
            find(lib, "Mix_OpenAudio", mix.Mix_OpenAudio, why) &&
            find(lib, "Mix_CloseAudio", mix.Mix_CloseAudio, why) &&
            find(lib, "Mix_AllocateChannels", mix.Mix_AllocateChannels, why) &&
            find(lib, "Mix_Volume", mix.Mix_Volume, why) && find(lib, "Mix_VolumeMusic", mix.Mix_VolumeMusic, why) &&
            find(lib, "Mix_LoadMUS", mix.Mix_LoadMUS, why) && find(lib, "Mix_FreeMusic", mix.Mix_FreeMusic, why) &&
            find(lib, "Mix_PlayMusic", mix.Mix_PlayMusic, why) && find(lib, "Mix_HaltMusic", mix.Mix_HaltMusic, why) &&
            find(lib, "Mix_PlayingMusic", mix.Mix_PlayingMusic, why) &&
            find(lib, "Mix_LoadWAV_RW", mix.Mix_LoadWAV_RW, why) && find(lib, "Mix_FreeChunk", mix.Mix_FreeChunk, why) &&
            find(lib, "Mix_PlayChannelTimed", mix.Mix_PlayChannelTimed, why) &&
            find(lib, "Mix_HaltChannel", mix.Mix_HaltChannel, why) &&
            find(lib, "Mix_GroupChannel", mix.Mix_GroupChannel, why) &&
            find(lib, "Mix_GroupOldest", mix.Mix_GroupOldest, why);
  if (!ok) {
    printError("audio: the sound library lacks a call ({}); playing silently", why);
    return nullptr;
  }
  return &mix;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
  // Tried once: a machine without the library says so once.
  static const MixerLibrary* mix = load();
  return mix;
}

}  // namespace engine
