#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"

namespace engine {
namespace {

// Loops and one-shots sit in separate voice groups so that, when every voice is busy, a new
// one-shot takes over the oldest one-shot and a sound meant to loop is never cut off by a click.
constexpr int kOneShotGroup = 0;
constexpr int kLoopGroup = 1;

// Scales 0..1 to the mixer's whole-number range, rounding to nearest: 0.5 becomes 64 of 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

// A variable that is set but empty counts as unset.
std::string envOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

}  // namespace

bool MixerAudio::soundOutputPresent(const std::string& runtimeDir, const std::string& devDir, const std::string& runDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload keeps an unreadable path from throwing; it just counts as absent.
  auto there = [&ec](const std::string& p) { return fs::exists(p, ec); };
  if (!runtimeDir.empty() && (there(runtimeDir + "/pulse/native") || there(runtimeDir + "/pipewire-0"))) return true;
  if (there(runDir + "/pulse/native")) return true;  // a system-wide server
  // A missing snd folder yields an empty iteration through ec. Only PCM entries such as pcmC0D0p
  // count, so a folder holding nothing but control or timer devices is not taken for a card.
  for (const auto& e : fs::directory_iterator(devDir + "/snd", ec))
    if (e.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return there(devDir + "/dsp");
}

MixerAudio::MixerAudio() {
  if (!SDL_GetHint(SDL_HINT_AUDIODRIVER)) {
    if (headlessRun()) {
      // Nobody listens to a headless run: SDL's silent driver keeps the whole mixer working.
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else if (!std::getenv("PULSE_SERVER") && !std::getenv("PIPEWIRE_REMOTE") &&
               !soundOutputPresent(envOr("XDG_RUNTIME_DIR", ""), "/dev", "/run")) {
      // Asking SDL would try every driver, fill the log with the sound library's complaints and
      // spend a tenth of a second shutting its device watcher down again, to learn the same.
      printInfo("audio: no sound card or sound server on this machine; playing silently "
                "(SDL_AUDIODRIVER names a driver to try anyway)");
      return;
    }
  }
  // Only now is the sound library opened: a machine that has nothing to play on never loads it.
  mix_ = MixerLibrary::get();
  if (!mix_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    printError("audio: no sound device ({}); playing silently", SDL_GetError());
    return;
  }
  subsystem_ = true;
  int want = MIX_INIT_MP3 | MIX_INIT_OGG;
  int got = mix_->Mix_Init(want);
  if ((got & MIX_INIT_MP3) == 0) printError("audio: no MP3 decoder ({})", Mix_GetError());
  if (mix_->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    printError("audio: cannot open the sound device ({}); playing silently", Mix_GetError());
    mix_->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return;
  }
  open_ = true;
  mix_->Mix_AllocateChannels(kVoices);
  mix_->Mix_VolumeMusic(mixerVolume(musicVolume_));
  mix_->Mix_Volume(-1, mixerVolume(effectsVolume_));
  printInfo("audio: opened on driver \"{}\"", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
}

MixerAudio::~MixerAudio() {
  if (open_) {
    mix_->Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [name, chunk] : chunks_)
      if (chunk) mix_->Mix_FreeChunk(chunk);
    chunks_.clear();
    mix_->Mix_CloseAudio();
    mix_->Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::reportOnce(const std::string& name, const std::string& why) {
  if (reported_.insert(name).second) printError("audio: cannot play \"{}\": {}", name, why);
}

std::string MixerAudio::fileFor(const std::string& name) {
  std::string path = resolveAudioPath(name);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    reportOnce(name, "file not found");
    return {};
  }
  return path;
}

void MixerAudio::freeMusic() {
  if (!music_) return;
  mix_->Mix_HaltMusic();
  mix_->Mix_FreeMusic(music_);
  music_ = nullptr;
}

void MixerAudio::playMusic(const std::string& name, bool loop) {
  if (!open_) return;
  freeMusic();
  std::string path = fileFor(name);
  if (path.empty()) return;
  music_ = mix_->Mix_LoadMUS(path.c_str());
  if (!music_) {
    reportOnce(name, Mix_GetError());
    return;
  }
  if (mix_->Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    reportOnce(name, Mix_GetError());
    freeMusic();
  }
}

void MixerAudio::stopMusic() {
  if (open_) freeMusic();
}

bool MixerAudio::isMusicPlaying() const { return open_ && music_ && mix_->Mix_PlayingMusic() != 0; }

void MixerAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  if (open_) mix_->Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::string path = fileFor(name);
  if (!path.empty()) {
    chunk = mix_->Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) reportOnce(name, Mix_GetError());
  }
  chunks_[name] = chunk;
  return chunk;
}

int MixerAudio::playEffect(const std::string& name, bool loop) {
  if (!open_) return kNoEffect;
  Mix_Chunk* chunk = chunkFor(name);
  if (!chunk) return kNoEffect;
  int loops = loop ? -1 : 0;
  int voice = mix_->Mix_PlayChannelTimed(-1, chunk, loops, -1);
  if (voice < 0) {
    int oldest = mix_->Mix_GroupOldest(kOneShotGroup);
    if (oldest < 0) return kNoEffect;  // every voice holds a loop
    mix_->Mix_HaltChannel(oldest);
    voice = mix_->Mix_PlayChannelTimed(oldest, chunk, loops, -1);
    if (voice < 0) return kNoEffect;
  }
  mix_->Mix_GroupChannel(voice, loop ? kLoopGroup : kOneShotGroup);
  int id = nextEffect_;
  nextEffect_ = nextEffect_ == std::numeric_limits<int>::max() ? 1 : nextEffect_ + 1;
  return id;
}

void MixerAudio::stopAllEffects() {
  if (open_) mix_->Mix_HaltChannel(-1);
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  if (open_) mix_->Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace engine
