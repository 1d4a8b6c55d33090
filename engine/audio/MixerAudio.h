// The sound service over SDL2_mixer (opened at run time, see MixerLibrary.h): music is streamed
// from its file, effects are decoded once and kept, and a fixed set of voices mixes them. When the
// machine has no sound device the service goes silent (logged once) and every call still answers,
// so the game runs the same without sound; a machine with neither a sound card nor a sound server
// is seen before SDL is asked at all.
// Headless runs play on SDL's silent driver unless SDL_AUDIODRIVER names another.
// One instance at a time: the mixer is a process-wide device.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class MixerAudio : public AudioEngine {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  int playEffect(const std::string& path, bool loop) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }

  // True when no device could be opened and nothing will ever sound.
  bool silent() const { return !open_; }
  // Whether sound has anywhere to go: a PulseAudio or PipeWire socket under `runtimeDir` (the
  // user's) or `runDir` (a system-wide server), or a sound card or OSS device under `devDir`.
  static bool soundOutputPresent(const std::string& runtimeDir, const std::string& devDir, const std::string& runDir);
  // How many effects can sound at once.
  static constexpr int kVoices = 16;

 private:
  // The file behind a name, or empty after logging (once per name) why there is none.
  std::string fileFor(const std::string& name);
  void reportOnce(const std::string& name, const std::string& why);
  Mix_Chunk* chunkFor(const std::string& name);
  void freeMusic();

  const MixerLibrary* mix_ = nullptr;  // opened only when there is a device to play on
  bool open_ = false;
  bool subsystem_ = false;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: tried and failed, not tried again
  std::set<std::string> reported_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  int nextEffect_ = 1;
};

}  // namespace engine
