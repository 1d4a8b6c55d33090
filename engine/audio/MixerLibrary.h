// The sound library (SDL2_mixer), opened when a sound device is there to play on rather than
// linked into the program: it and the codecs and synthesiser only it needs are fourteen shared
// libraries, which a machine with no sound card and no sound server would load and relocate at
// every start for nothing. The program is built against the same header, so the calls keep their
// types; only the library of the major version that header names is accepted.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&::Mix_Init) Mix_Init;
  decltype(&::Mix_Quit) Mix_Quit;
  decltype(&::Mix_OpenAudio) Mix_OpenAudio;
  decltype(&::Mix_CloseAudio) Mix_CloseAudio;
  decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
  decltype(&::Mix_Volume) Mix_Volume;
  decltype(&::Mix_VolumeMusic) Mix_VolumeMusic;
  decltype(&::Mix_LoadMUS) Mix_LoadMUS;
  decltype(&::Mix_FreeMusic) Mix_FreeMusic;
  decltype(&::Mix_PlayMusic) Mix_PlayMusic;
  decltype(&::Mix_HaltMusic) Mix_HaltMusic;
  decltype(&::Mix_PlayingMusic) Mix_PlayingMusic;
  decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
  decltype(&::Mix_FreeChunk) Mix_FreeChunk;
  decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
  decltype(&::Mix_HaltChannel) Mix_HaltChannel;
  decltype(&::Mix_GroupChannel) Mix_GroupChannel;
  decltype(&::Mix_GroupOldest) Mix_GroupOldest;

  // The library, opened on the first call; nullptr (logged once) when it or one of the calls above
  // is missing. It stays open until the program ends.
  static const MixerLibrary* get();
};

}  // namespace engine
