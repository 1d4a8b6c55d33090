// A sound service for tests: plays nothing, writes down every call in order and keeps the state a
// real back end would have (the track playing, the volumes), so a test can check what the game
// asked for and when.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

struct AudioCall {
  enum class Op { PlayMusic, StopMusic, SetMusicVolume, PlayEffect, StopAllEffects, SetEffectsVolume };
  Op op;
  std::string path;     // the plays
  bool loop = false;    // the plays
  float volume = 0.0f;  // the volume setters: the value asked for, before clamping
};

class RecordingAudio : public AudioEngine {
 public:
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_; }
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  int playEffect(const std::string& path, bool loop) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }

  // A path given here acts as a file that is not there: it is recorded, but nothing plays.
  void markMissing(const std::string& path) { missing_.insert(path); }

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // The calls of one kind, in order.
  std::vector<AudioCall> callsOf(AudioCall::Op op) const;
  // The track that is sounding, or empty.
  const std::string& currentMusic() const { return currentMusic_; }
  // Effects started and not stopped since (loops and one-shots alike: the fake has no clock).
  int effectsSounding() const { return effectsSounding_; }

 private:
  std::vector<AudioCall> calls_;
  std::set<std::string> missing_;
  std::string currentMusic_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  int nextEffect_ = 1;
  int effectsSounding_ = 0;
};

}  // namespace engine
