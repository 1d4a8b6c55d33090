// Every sound of the game, synthesised and encoded as MP3 with LAME: short effects and role voices,
// and cheerful background loops that end where they begin, so they join without a click.

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "Registry.h"

namespace resgen {

namespace {

// The generators turn seconds into sample counts with this rate and the encoder is given the same
// value; if the two differed, pitch and length would shift on playback.
const int kRate = 22050;
using Pcm = std::vector<float>;

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 and 57 gives 220.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

enum class Wave { Sine, Triangle, Soft, Square, Bell, Pluck };

// Phase counts whole cycles, not radians. Callers must let it grow without wrapping, because the
// Bell partial at 2.76 times the pitch does not repeat after one cycle and would jump. Peaks may
// pass 1 (the Soft weights add up to 1.1); normalise later scales the finished mix.
double osc(Wave w, double phase) {
  const double s = std::sin(2 * M_PI * phase);
  switch (w) {
    case Wave::Sine: return s;
    // The wave runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5. It starts at its lowest
    // point, and the attack ramp in note hides that step.
    case Wave::Triangle: return 2 * std::fabs(2 * (phase - std::floor(phase + 0.5))) - 1;
    case Wave::Soft: return 0.8 * s + 0.2 * std::sin(4 * M_PI * phase) + 0.1 * std::sin(6 * M_PI * phase);
    case Wave::Square: return std::tanh(3 * s) * 0.7;
    case Wave::Bell: return 0.7 * s + 0.3 * std::sin(2 * M_PI * phase * 2.76);
    case Wave::Pluck: return 0.6 * s + 0.3 * std::sin(4 * M_PI * phase) + 0.15 * std::sin(8 * M_PI * phase);
  }
  return s;
}

// Adds a note: frequency glides from f0 to f1, with a short attack and an exponential decay.
void note(Pcm& out, double start, double dur, double f0, double f1, double amp, Wave w, double attack = 0.01,
          double decay = 3.0, double vibrato = 0) {
  const size_t s0 = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(dur * kRate);
  // The buffer only grows and samples are added to what is there, so sounds may overlap and be
  // mixed in any order.
  if (out.size() < s0 + n) out.resize(s0 + n, 0);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / dur;
    double f = f0 + (f1 - f0) * u;
    if (vibrato > 0) f *= 1 + 0.025 * std::sin(2 * M_PI * vibrato * t);
    // Phase is summed per sample because the frequency moves during a glide; using f * t instead
    // would overshoot the target pitch.
    phase += f / kRate;
    // The attack is in seconds but the decay follows the relative position u, so a decay of 3
    // leaves about 5 percent at the end of a short or a long note.
    double env = std::min(1.0, t / attack) * std::exp(-decay * u);
    env *= std::min(1.0, (dur - t) / 0.015);  // always end at zero: no clicks
    out[s0 + i] += static_cast<float>(amp * env * osc(w, phase));
  }
}

void noise(Pcm& out, double start, double dur, double amp, double cutoff, uint32_t seed) {
  const size_t s0 = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(dur * kRate);
  if (out.size() < s0 + n) out.resize(s0 + n, 0);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  double lp = 0;
  // A cutoff of 2500 gives 0.71, and from about 3509 Hz upwards the limit of 1 applies, which
  // passes the noise unfiltered. Without the limit, 8000 would give 2.28 and the filter would
  // diverge.
  const double a = std::min(1.0, 2 * M_PI * cutoff / kRate);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / dur / kRate;
    lp += a * (u(rng) - lp);
    // Half a sine over the burst is zero at both ends, so noise needs no separate fade against
    // clicks.
    const double env = std::sin(M_PI * t);
    out[s0 + i] += static_cast<float>(amp * env * lp);
  }
}

// A sung syllable: a buzzy source through two vowel formants, with a pitch contour.
void syllable(Pcm& out, double start, double dur, double f0, double f1, double formant1, double formant2, double amp,
              double vibrato) {
  const size_t s0 = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(dur * kRate);
  if (out.size() < s0 + n) out.resize(s0 + n, 0);
  double phase = 0;
  // Two resonators (second-order band-pass).
  auto coeffs = [](double fc, double bw, double& b0, double& a1, double& a2) {
    // The pole radius comes from the bandwidth and stays below 1 for any positive one, which keeps
    // the resonator stable: 90 Hz gives about 0.987.
    const double r = std::exp(-M_PI * bw / kRate);
    a1 = -2 * r * std::cos(2 * M_PI * fc / kRate);
    a2 = r * r;
    b0 = 1 - r;
  };
  double b0a, a1a, a2a, b0b, a1b, a2b;
  coeffs(formant1, 90, b0a, a1a, a2a);
  coeffs(formant2, 120, b0b, a1b, a2b);
  double y1a = 0, y2a = 0, y1b = 0, y2b = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / dur;
    // The quarter sine moves fast and then settles on f1: halfway through, 71 percent of the glide
    // is done.
    const double f = (f0 + (f1 - f0) * std::sin(u * M_PI * 0.5)) * (1 + 0.03 * std::sin(2 * M_PI * vibrato * t));
    phase += f / kRate;
    const double src = 2 * (phase - std::floor(phase)) - 1;
    const double ya = b0a * src - a1a * y1a - a2a * y2a;
    // The older output must be shifted before the newer one is overwritten, or both delays would
    // hold the same sample.
    y2a = y1a;
    y1a = ya;
    const double yb = b0b * src - a1b * y1b - a2b * y2b;
    y2b = y1b;
    y1b = yb;
    const double env = std::min(1.0, t / 0.03) * std::min(1.0, (dur - t) / 0.06);
    out[s0 + i] += static_cast<float>(amp * env * (ya * 2.2 + yb * 1.4));
  }
}

// Scales to a common peak, so amplitudes passed to note, noise and syllable matter only relative
// to each other within one sound. A silent or empty buffer is left alone, which avoids dividing by
// zero.
void normalise(Pcm& p, double peak = 0.8) {
  float m = 0;
  for (float v : p) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : p) v = static_cast<float>(v * peak / m);
}

// Takes the samples by value because normalising changes them. The LAME handle is closed on every
// path that throws after a LAME call reports an error.
void writeMp3(const std::string& file, Pcm pcm, int kbps) {
  normalise(pcm);
  std::vector<short> s(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) s[i] = static_cast<short>(std::clamp(pcm[i], -1.0f, 1.0f) * 32000);
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 5);
  // With the tag on, LAME reserves a first frame that has to be filled in after the flush, and
  // nothing here does that.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("lame: bad parameters");
  }
  // LAME's worst case for one encode call is 1.25 bytes per sample plus 7200; the extra 16384
  // leaves room for the flushed tail.
  std::vector<unsigned char> mp3(s.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(lame, s.data(), s.data(), static_cast<int>(s.size()), mp3.data(), static_cast<int>(mp3.size()));
  if (n < 0) {
    lame_close(lame);
    throw std::runtime_error("lame: encoding failed");
  }
  // The encoder holds back samples until it has full frames, so the end of the sound arrives only
  // here, written after the first n bytes.
  const int tail = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
  lame_close(lame);
  if (tail < 0) throw std::runtime_error("lame: flush failed");
  std::ofstream f(file, std::ios::binary);
  f.write(reinterpret_cast<const char*>(mp3.data()), n + tail);
  if (!f) throw std::runtime_error("cannot write " + file);
}

// ---- background loops ----

struct Song {
  int root;        // midi note of the key's tonic
  double bpm;
  Wave lead, bass;
  bool minorish;   // use the vi-IV-I-V order
  int seed;
  double percussion;
  bool bells;
};

// Mixes four bars of four beats into one buffer and trims it to the exact loop length. At 120 bpm
// a beat is 0.5 s, so the loop lasts 8 s or 176400 samples.
Pcm loop(const Song& s) {
  const double beat = 60.0 / s.bpm;
  const int bars = 4, beats = bars * 4;
  const double len = beats * beat;
  Pcm out(static_cast<size_t>(len * kRate) + 1, 0);
  const int major[] = {0, 2, 4, 5, 7, 9, 11};
  const int chords[2][4] = {{0, 4, 5, 3}, {5, 3, 0, 4}};  // scale degrees of I V vi IV / vi IV I V
  std::mt19937 rng(s.seed);
  const int penta[] = {0, 2, 4, 7, 9};
  for (int bar = 0; bar < bars; ++bar) {
    const int deg = chords[s.minorish ? 1 : 0][bar];
    const int chordRoot = s.root + major[deg];
    // Degrees past the seventh wrap to the start of the scale one octave up. For vi (degree 5) the
    // third is index 0 plus 12 and the fifth index 2 plus 12, giving semitones 9, 12 and 16.
    const int third = s.root + major[(deg + 2) % 7] + ((deg + 2) >= 7 ? 12 : 0);
    const int fifth = s.root + major[(deg + 4) % 7] + ((deg + 4) >= 7 ? 12 : 0);
    const double t0 = bar * 4 * beat;
    // Bass on beats 1 and 3, walking to the fifth.
    note(out, t0, beat * 1.9, midiHz(chordRoot - 24), midiHz(chordRoot - 24), 0.32, s.bass, 0.01, 2.0);
    note(out, t0 + 2 * beat, beat * 1.9, midiHz(fifth - 24), midiHz(fifth - 24), 0.28, s.bass, 0.01, 2.0);
    // Soft chord stabs on the off-beats.
    for (int k = 0; k < 4; ++k)
      for (int n : {chordRoot, third, fifth})
        note(out, t0 + k * beat + beat / 2, beat * 0.45, midiHz(n), midiHz(n), 0.06, Wave::Triangle, 0.005, 4);
    // Melody: eighth notes from the pentatonic scale, resting now and then, ending on a chord tone.
    for (int e = 0; e < 8; ++e) {
      // The draw happens before the test of e, so the first slot uses one too. All melody choices
      // share this generator; adding or removing a draw changes the rest of the tune.
      if (rng() % 5 == 0 && e != 0) continue;
      int pitch = s.root + 12 + penta[rng() % 5] + (rng() % 4 == 0 ? 12 : 0);
      if (e == 0) pitch = chordRoot + 12;
      const double d = (rng() % 3 == 0 ? 2 : 1) * beat / 2;
      // The second limit stops a melody note 20 ms before the loop ends. At 120 bpm the last
      // eighth has 0.25 s left, so even a double-length note of 0.475 s is cut to 0.23 s.
      note(out, t0 + e * beat / 2, std::min(d * 0.95, len - (t0 + e * beat / 2) - 0.02), midiHz(pitch), midiHz(pitch), 0.22, s.lead,
           0.01, 2.5, s.lead == Wave::Sine ? 5.5 : 0);
      if (s.bells && e % 4 == 2)
        note(out, t0 + e * beat / 2, beat * 0.8, midiHz(pitch + 12), midiHz(pitch + 12), 0.08, Wave::Bell, 0.002, 5);
    }
    // Light percussion: a soft kick and a shaker.
    if (s.percussion > 0)
      for (int k = 0; k < 8; ++k) {
        if (k % 2 == 0) note(out, t0 + k * beat / 2, 0.12, 120, 50, 0.35 * s.percussion, Wave::Sine, 0.002, 6);
        // Each shaker hit gets its own seed, so hits do not sound identical: song seed 11, bar 1,
        // k 3 gives 1111.
        noise(out, t0 + k * beat / 2 + beat / 4, 0.05, 0.12 * s.percussion, 6000, s.seed * 100 + bar * 8 + k);
      }
  }
  // Everything rings out inside the loop: fold any tail past the end back onto the start.
  const size_t n = static_cast<size_t>(len * kRate);
  // The buffer was made one sample longer than n, so at least that sample is folded back before
  // the resize drops it.
  for (size_t i = n; i < out.size(); ++i) out[i - n] += out[i];
  out.resize(n);
  return out;
}

struct Effect {
  const char* path;
  std::function<Pcm()> make;
};

}  // namespace

void addSounds(Registry& r) {
  const std::vector<Effect> effects = {
      {"music/music_button.mp3", [] { Pcm p; note(p, 0, 0.09, 900, 1500, 0.8, Wave::Sine, 0.002, 5); return p; }},
      {"music/music_jump.mp3", [] { Pcm p; note(p, 0, 0.22, 320, 980, 0.7, Wave::Soft, 0.005, 2.5); return p; }},
      {"music/music_fly.mp3",
       [] {
         Pcm p;
         noise(p, 0, 0.7, 0.5, 2500, 7);
         const int notes[] = {72, 76, 79, 84, 88};
         // Notes start 80 ms apart and last 300 ms, so up to four ring together. The last ends at
         // 0.67 s, inside the 0.7 s of noise.
         for (int i = 0; i < 5; ++i) note(p, 0.05 + i * 0.08, 0.3, midiHz(notes[i]), midiHz(notes[i]), 0.35, Wave::Bell, 0.003, 4);
         return p;
       }},
      {"music/music_yaoshui.mp3",
       [] {
         Pcm p;
         const double f[] = {520, 700, 610, 880, 760, 1040};
         for (int i = 0; i < 6; ++i) note(p, i * 0.07, 0.08, f[i], f[i] * 1.5, 0.6, Wave::Sine, 0.003, 3);
         note(p, 0.45, 0.3, 660, 1320, 0.4, Wave::Bell, 0.003, 4);
         return p;
       }},
      {"music/music_fail.mp3",
       [] {
         Pcm p;
         const int notes[] = {67, 66, 65};
         for (int i = 0; i < 3; ++i) note(p, i * 0.28, 0.3, midiHz(notes[i]), midiHz(notes[i]), 0.5, Wave::Triangle, 0.02, 1, 5);
         note(p, 0.84, 0.7, midiHz(64), midiHz(62), 0.55, Wave::Triangle, 0.02, 1.5, 6);
         return p;
       }},
      {"music/music_relive.mp3",
       [] {
         Pcm p;
         const int notes[] = {72, 76, 79, 84};
         for (int i = 0; i < 4; ++i) note(p, i * 0.1, 0.45, midiHz(notes[i]), midiHz(notes[i]), 0.45, Wave::Bell, 0.003, 3);
         noise(p, 0, 0.6, 0.08, 8000, 3);
         return p;
       }},
      {"music/answerwrong.mp3",
       [] {
         Pcm p;
         note(p, 0, 0.16, 220, 200, 0.5, Wave::Square, 0.005, 1);
         note(p, 0.18, 0.22, 180, 160, 0.5, Wave::Square, 0.005, 1);
         return p;
       }},
      {"music/voice_setting.mp3",
       [] {
         Pcm p;
         note(p, 0, 0.35, midiHz(79), midiHz(79), 0.5, Wave::Bell, 0.003, 3);
         note(p, 0.25, 0.5, midiHz(72), midiHz(72), 0.5, Wave::Bell, 0.003, 3);
         syllable(p, 0.55, 0.25, 420, 520, 700, 1200, 0.5, 6);
         syllable(p, 0.82, 0.3, 520, 440, 400, 2200, 0.5, 6);
         return p;
       }},
      {"coreres/dialogue_kidlock.mp3",
       [] {
         Pcm p;
         note(p, 0, 0.4, midiHz(76), midiHz(76), 0.5, Wave::Bell, 0.003, 3);
         note(p, 0.22, 0.5, midiHz(81), midiHz(81), 0.5, Wave::Bell, 0.003, 3);
         return p;
       }},
      // Role voices: a penguin's squeak, a bunny's giggle, a fox's yawn, a sheep's baa, a bear's hoho.
      {"music/baby1.mp3",
       [] {
         Pcm p;
         syllable(p, 0, 0.14, 700, 900, 500, 1800, 0.6, 8);
         syllable(p, 0.17, 0.18, 800, 1000, 450, 2000, 0.6, 8);
         return p;
       }},
      {"music/baby2.mp3",
       [] {
         Pcm p;
         for (int i = 0; i < 3; ++i) syllable(p, i * 0.13, 0.11, 560 + i * 40, 640 + i * 40, 300, 2300, 0.6, 7);
         return p;
       }},
      {"music/baby3.mp3", [] { Pcm p; syllable(p, 0, 0.7, 330, 210, 750, 1150, 0.7, 3); return p; }},
      {"music/baby4.mp3", [] { Pcm p; syllable(p, 0, 0.6, 300, 290, 800, 1250, 0.7, 11); return p; }},
      {"music/baby5.mp3",
       [] {
         Pcm p;
         syllable(p, 0, 0.22, 170, 150, 500, 900, 0.7, 4);
         syllable(p, 0.26, 0.3, 180, 140, 500, 900, 0.7, 4);
         return p;
       }},
  };
  for (const Effect& e : effects) {
    // The callback owns a copy of the generator, so it does not depend on the local effects list,
    // which is gone once addSounds returns.
    auto make = e.make;
    r.add(e.path, [make](const std::string& full) { writeMp3(full, make(), 48); });
  }

  struct Track {
    std::string path;
    Song song;
  };
  const std::vector<Track> tracks = {
      {"music/scenestart.mp3", {60, 132, Wave::Pluck, Wave::Sine, false, 11, 1.0, true}},
      {"music/music_background.mp3", {65, 112, Wave::Soft, Wave::Sine, false, 12, 0.7, true}},
      {"music/map1_background.mp3", {62, 120, Wave::Pluck, Wave::Sine, false, 13, 0.8, false}},
      {"music/map2_background.mp3", {67, 108, Wave::Sine, Wave::Triangle, true, 14, 0.6, false}},
      {"music/map3_background.mp3", {64, 100, Wave::Bell, Wave::Sine, true, 15, 0.4, true}},
      {"music/map4_background.mp3", {69, 116, Wave::Bell, Wave::Triangle, false, 16, 0.6, true}},
      {"music/map5_background.mp3", {60, 128, Wave::Pluck, Wave::Triangle, false, 17, 1.0, false}},
      {"music/map6_background.mp3", {65, 110, Wave::Bell, Wave::Sine, false, 18, 0.7, true}},
      {"music/map7_background.mp3", {62, 124, Wave::Square, Wave::Triangle, true, 19, 1.0, false}},
  };
  for (const Track& t : tracks) {
    const Song s = t.song;
    // The loop is composed inside the callback from its own copy of the song. At 40 kbit/s an 8 s
    // loop takes about 40 kB.
    r.add(t.path, [s](const std::string& full) { writeMp3(full, loop(s), 40); });
  }
}

}  // namespace resgen
