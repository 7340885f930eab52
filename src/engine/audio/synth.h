#pragma once
// A small sound synthesiser: the game builds its sound effects and music from
// recipes at start-up, so no audio files ship. Oscillators with ADSR
// envelopes, pitch sweeps and vibrato render into float stereo buffers that
// can be mixed, delayed, filtered, normalised and turned into 16-bit PCM.
// Everything is deterministic for a given rate and seed.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/pcm.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack rises linearly to 1, decay falls to `sustain`, which holds until the
// note is released; release falls to 0. Times in seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;
  // Level at `t` seconds after the start of a note held for `held` seconds.
  double Level(double t, double held) const;
};

struct Tone {
  Wave wave = Wave::Sine;
  double frequency = 440;    // Hz at the start (noise: how often a new value is drawn)
  double end_frequency = 0;  // > 0: sweeps exponentially to this over the held time
  double duration = 0.2;     // seconds the note is held; the release comes after
  double gain = 0.5;
  Envelope envelope;
  double vibrato_rate = 0;   // Hz
  double vibrato_depth = 0;  // semitones either side
  double duty = 0.5;         // square: fraction of the period that is high
  double pan = 0;            // -1 left, 0 centre, 1 right
};

// Float stereo samples at one rate, interleaved left/right, nominally -1..1.
class Buffer {
 public:
  explicit Buffer(int rate, double seconds = 0);

  int Rate() const { return _rate; }
  size_t Frames() const { return _samples.size() / 2; }
  double Seconds() const { return static_cast<double>(Frames()) / _rate; }
  std::vector<float>& Samples() { return _samples; }
  const std::vector<float>& Samples() const { return _samples; }

  // Adds `other` (same rate) starting at `at_seconds`, growing as needed.
  Buffer& Mix(const Buffer& other, double at_seconds = 0, double gain = 1);
  // Adds `other` after the end of this buffer, `gap` seconds later.
  Buffer& Append(const Buffer& other, double gap = 0);
  Buffer& Gain(double gain);
  // `repeats` copies, each `delay` seconds after the last and `feedback`
  // times as loud; the buffer grows by their length.
  Buffer& Echo(double delay, double feedback, int repeats);
  // One-pole filters, for softening noise and taking out rumble.
  Buffer& LowPass(double cutoff_hz);
  Buffer& HighPass(double cutoff_hz);
  // Short linear fades at both ends so a cut never clicks.
  Buffer& FadeEdges(double seconds);
  double Peak() const;
  // Scales so the loudest sample is `peak` (silence stays silence).
  Buffer& Normalize(double peak = 0.9);
  // Bends samples above `threshold` smoothly so nothing exceeds 1.
  Buffer& SoftClip(double threshold = 0.8);
  // 16-bit stereo PCM; samples beyond -1..1 are clamped.
  Pcm16 ToPcm16() const;

 private:
  int _rate;
  std::vector<float> _samples;
};

struct Note {
  double frequency = 440;  // Hz; 0 is a rest
  double start = 0;        // seconds from the start of the sequence
  double duration = 0.2;   // held seconds (the instrument's release follows)
  double gain = 1;         // times the instrument's gain
};

class Synth;

// One note played sample by sample: what Synth::Render writes into a
// buffer, for renderers that make sound as it is needed (the music streams).
class ToneVoice {
 public:
  // `noise` draws the values of a noise tone; other waves never use it.
  ToneVoice(const Tone& tone, int rate, Synth& noise);

  // Frames of the whole note, release included.
  size_t Frames() const { return _frames; }
  size_t Position() const { return _position; }
  bool Done() const { return _position >= _frames; }
  // The next frame (silence once done).
  void Next(float& left, float& right);

 private:
  Tone _tone;
  Synth* _noise;
  int _rate;
  size_t _frames;
  size_t _position = 0;
  double _held, _left, _right, _duty;
  bool _sweep;
  double _phase = 0, _noiseValue = 0, _noisePhase = 0;
};

class Synth {
 public:
  Synth(int rate, uint64_t seed);

  int Rate() const { return _rate; }
  Buffer Silence(double seconds) const { return Buffer(_rate, seconds); }
  // One note; noise draws from this synthesiser's generator.
  Buffer Render(const Tone& tone);
  // The tone at each frequency together, each at the tone's gain / count.
  Buffer Chord(const Tone& tone, std::span<const double> frequencies);
  // Notes of one instrument placed in time.
  Buffer Sequence(const Tone& instrument, std::span<const Note> notes);

 private:
  friend class ToneVoice;
  double NextNoise();  // uniform in [-1, 1)
  int _rate;
  uint64_t _state;
};

// Equal temperament, A4 (MIDI 69) = 440 Hz.
double MidiToFrequency(double midi);
// "C4", "F#5", "Bb3" (octave -1..9); 0 for a name that is not a note.
double NoteFrequency(std::string_view name);

}  // namespace engine::synth
