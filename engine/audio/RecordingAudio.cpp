/*
 * Logs each playback, stop and volume request before acting on it, then updates a small model of
 * what would be sounding. Paths in missing_ are logged like the others but start nothing. Clearing
 * the log leaves the modelled state as it was.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::playMusic(const std::string& path, bool loop) {
  calls_.push_back({AudioCall::Op::PlayMusic, path, loop, 0.0f});
  // A missing track also ends the one before it, so currentMusic_ becomes empty instead of keeping
  // the old path.
  musicPlaying_ = missing_.count(path) == 0;
  currentMusic_ = musicPlaying_ ? path : std::string();
}

void RecordingAudio::stopMusic() {
  calls_.push_back({AudioCall::Op::StopMusic, {}, false, 0.0f});
  musicPlaying_ = false;
  currentMusic_.clear();
}

void RecordingAudio::setMusicVolume(float volume) {
  // The log keeps the raw request and the state the clamped one: asking for 1.5 records 1.5 while
  // musicVolume() gives 1.0.
  calls_.push_back({AudioCall::Op::SetMusicVolume, {}, false, volume});
  musicVolume_ = clampVolume(volume);
}

int RecordingAudio::playEffect(const std::string& path, bool loop) {
  calls_.push_back({AudioCall::Op::PlayEffect, path, loop, 0.0f});
  // Returns before the counters move, so a missing effect uses up no id.
  if (missing_.count(path)) return kNoEffect;
  ++effectsSounding_;
  return nextEffect_++;
}

void RecordingAudio::stopAllEffects() {
  calls_.push_back({AudioCall::Op::StopAllEffects, {}, false, 0.0f});
  effectsSounding_ = 0;
}

void RecordingAudio::setEffectsVolume(float volume) {
  calls_.push_back({AudioCall::Op::SetEffectsVolume, {}, false, volume});
  effectsVolume_ = clampVolume(volume);
}

std::vector<AudioCall> RecordingAudio::callsOf(AudioCall::Op op) const {
  std::vector<AudioCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [op](const AudioCall& c) { return c.op == op; });
  return out;
}

}  // namespace engine
