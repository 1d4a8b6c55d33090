// The sound service the game plays through: one background track that may loop, any number of
// overlapping effects, a volume for each and stopping either. The real back end and the recording
// fake sit behind this interface; the start-up picks one, tests install the fake.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What playEffect gives back when nothing started (missing file, no free voice, silent mode).
inline constexpr int kNoEffect = 0;

// A volume brought into 0..1; what is not a number counts as silence.
inline float clampVolume(float v) { return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f; }

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Starts a track in place of the one playing. A file that cannot be found or decoded is logged
  // once and plays nothing (the old track stops all the same: the caller asked for a change).
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  // 0..1, clamped; applies to the track playing and the ones after it.
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;

  // Starts an effect beside those playing and returns its id (never kNoEffect when it started).
  virtual int playEffect(const std::string& path, bool loop) = 0;
  virtual void stopAllEffects() = 0;
  // 0..1, clamped; applies to every effect, those playing included.
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;
};

// The service in use. Until the start-up installs one, a silent engine answers (nothing plays,
// volumes are kept), so code that plays a sound before the start-up, or in a test that does not
// care about sound, neither crashes nor opens a device.
AudioEngine& audio();
// Installs a service; nullptr restores the silent one.
void setAudio(std::shared_ptr<AudioEngine> engine);

// Turns a resource name ("music/x.mp3") into a file path. The start-up sets it to the resource
// search; until then a name is its own path.
using AudioPathResolver = std::function<std::string(const std::string&)>;
// An empty function restores the identity.
void setAudioPathResolver(AudioPathResolver resolver);
std::string resolveAudioPath(const std::string& name);

}  // namespace engine
