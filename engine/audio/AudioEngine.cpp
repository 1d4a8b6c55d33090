#include "engine/audio/AudioEngine.h"

namespace engine {
namespace {

// Keeps the volumes and nothing else: the answer before the start-up has chosen a back end.
class SilentAudio : public AudioEngine {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  bool isMusicPlaying() const override { return false; }
  void setMusicVolume(float v) override { music_ = clampVolume(v); }
  float musicVolume() const override { return music_; }
  int playEffect(const std::string&, bool) override { return kNoEffect; }
  void stopAllEffects() override {}
  void setEffectsVolume(float v) override { effects_ = clampVolume(v); }
  float effectsVolume() const override { return effects_; }

 private:
  float music_ = 1.0f;
  float effects_ = 1.0f;
};

std::shared_ptr<AudioEngine>& current() {
  static std::shared_ptr<AudioEngine> a = std::make_shared<SilentAudio>();
  return a;
}

AudioPathResolver& resolver() {
  static AudioPathResolver r;
  return r;
}

}  // namespace

AudioEngine& audio() { return *current(); }

// The old engine is released here, so a reference taken earlier from audio() stays valid only
// while somebody else still owns that engine.
void setAudio(std::shared_ptr<AudioEngine> engine) {
  current() = engine ? std::move(engine) : std::make_shared<SilentAudio>();
}

void setAudioPathResolver(AudioPathResolver r) { resolver() = std::move(r); }

// An empty std::function throws when called, hence the test before the call.
std::string resolveAudioPath(const std::string& name) { return resolver() ? resolver()(name) : name; }

}  // namespace engine
