/*
 * Opens SDL2_mixer with dlopen and fills one table of function pointers, which callers share
 * through get(). The outcome of the single attempt, table or nullptr, stands for the rest of the
 * run.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/LibraryCall.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

MixerLibrary* load() {
  static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the library's file name below is version 2's");
  // RTLD_NOW resolves the library's own undefined functions here, so an unmet dependency shows up
  // as a null handle rather than in the middle of a later call.
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    printError("audio: the sound library did not load ({}); playing silently", dlerror());
    return nullptr;
  }
  // Static because get() hands out its address for as long as the program runs.
  static MixerLibrary mix;
  std::string why;
  // The && chain stops at the first symbol not found, so `why` names that one and the pointers
  // after it stay null; ok is then false and the partly filled table is not handed out.
  bool ok = findLibraryCall(lib, "Mix_Init", mix.Mix_Init, why) &&
            findLibraryCall(lib, "Mix_Quit", mix.Mix_Quit, why) &&
            findLibraryCall(lib, "Mix_OpenAudio", mix.Mix_OpenAudio, why) &&
            findLibraryCall(lib, "Mix_CloseAudio", mix.Mix_CloseAudio, why) &&
            findLibraryCall(lib, "Mix_AllocateChannels", mix.Mix_AllocateChannels, why) &&
            findLibraryCall(lib, "Mix_Volume", mix.Mix_Volume, why) &&
            findLibraryCall(lib, "Mix_VolumeMusic", mix.Mix_VolumeMusic, why) &&
            findLibraryCall(lib, "Mix_LoadMUS", mix.Mix_LoadMUS, why) &&
            findLibraryCall(lib, "Mix_FreeMusic", mix.Mix_FreeMusic, why) &&
            findLibraryCall(lib, "Mix_PlayMusic", mix.Mix_PlayMusic, why) &&
            findLibraryCall(lib, "Mix_HaltMusic", mix.Mix_HaltMusic, why) &&
            findLibraryCall(lib, "Mix_PlayingMusic", mix.Mix_PlayingMusic, why) &&
            findLibraryCall(lib, "Mix_LoadWAV_RW", mix.Mix_LoadWAV_RW, why) &&
            findLibraryCall(lib, "Mix_FreeChunk", mix.Mix_FreeChunk, why) &&
            findLibraryCall(lib, "Mix_PlayChannelTimed", mix.Mix_PlayChannelTimed, why) &&
            findLibraryCall(lib, "Mix_HaltChannel", mix.Mix_HaltChannel, why) &&
            findLibraryCall(lib, "Mix_GroupChannel", mix.Mix_GroupChannel, why) &&
            findLibraryCall(lib, "Mix_GroupOldest", mix.Mix_GroupOldest, why);
  if (!ok) {
    printError("audio: the sound library lacks a call ({}); playing silently", why);
    return nullptr;
  }
  return &mix;
}

}  // namespace

// Initialising the local static also makes concurrent first callers wait for the one load().
const MixerLibrary* MixerLibrary::get() {
  // Tried once: a machine without the library says so once.
  static const MixerLibrary* mix = load();
  return mix;
}

}  // namespace engine
