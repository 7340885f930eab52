/*
 * Synthesises tones and shapes them as interleaved stereo float samples. ToneVoice makes one note
 * a frame at a time from an oscillator, an envelope and a pan; Synth::Render() runs one to its end
 * into a Buffer, and Chord() and Sequence() mix such buffers. Buffer's operations work in place
 * and return the buffer, so they chain in the order written. Values may exceed 1 between steps,
 * since limiting waits until ToPcm16() or an explicit SoftClip(). Noise comes from the Synth's
 * shared state, so the order of rendering decides which values a tone gets.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

size_t FramesFor(int rate, double seconds) {
  return seconds > 0 ? static_cast<size_t>(std::llround(seconds * rate)) : 0;
}

// Rounds the corners of the naive square and saw so they alias less
// (polynomial band-limited step). `t` is the phase in [0, 1), `dt` its step.
double PolyBlep(double t, double dt) {
  // Just after the jump the correction runs from -1 up to 0, and just before it from 0 up to 1.
  // With dt 0.01 and t 0.995 it is 0.25, which lifts a square's -1 to -0.75.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Envelope::Level(double t, double held) const {
  auto shape = [this](double at) {
    if (at < 0) return 0.0;
    // A zero attack or decay fails its comparison, so neither division sees a zero.
    if (at < attack) return at / attack;
    at -= attack;
    if (at < decay) return 1.0 - (1.0 - sustain) * (at / decay);
    return sustain;
  };
  if (t < held) return shape(t);
  // Release fades from the level reached at key-up, not from sustain. With attack 0.1, decay 0.1,
  // sustain 0.5 and release 0.2, a note held 0.15 is at 0.75, and 0.1 later at 0.375.
  double from = shape(held);
  if (release <= 0) return 0.0;
  double after = t - held;
  return after >= release ? 0.0 : from * (1.0 - after / release);
}

Buffer::Buffer(int rate, double seconds)
    : _rate(rate > 0 ? rate : 44100), _samples(FramesFor(_rate, seconds) * 2, 0.f) {}

Buffer& Buffer::Mix(const Buffer& other, double at_seconds, double gain) {
  // Whole frames times two keeps left on even indices. Samples are added without resampling, so
  // both buffers need the same rate.
  size_t offset = FramesFor(_rate, at_seconds) * 2;
  if (_samples.size() < offset + other._samples.size()) _samples.resize(offset + other._samples.size(), 0.f);
  for (size_t i = 0; i < other._samples.size(); ++i)
    _samples[offset + i] += static_cast<float>(other._samples[i] * gain);
  return *this;
}

Buffer& Buffer::Append(const Buffer& other, double gap) { return Mix(other, Seconds() + std::max(0.0, gap)); }

Buffer& Buffer::Gain(double gain) {
  for (float& s : _samples) s = static_cast<float>(s * gain);
  return *this;
}

Buffer& Buffer::Echo(double delay, double feedback, int repeats) {
  if (delay <= 0 || repeats <= 0) return *this;
  // Repeats are taken from this copy; mixing from the growing buffer would echo the echoes.
  const Buffer dry = *this;
  double gain = 1.0;
  for (int k = 1; k <= repeats; ++k) {
    gain *= feedback;
    Mix(dry, delay * k, gain);
  }
  return *this;
}

Buffer& Buffer::LowPass(double cutoff_hz) {
  if (cutoff_hz <= 0) return *this;
  double dt = 1.0 / _rate;
  double rc = 1.0 / (TWO_PI * cutoff_hz);
  // The share of the gap to the input closed per frame: 1000 Hz at 44100 gives about 0.125.
  double alpha = dt / (rc + dt);
  for (int ch = 0; ch < 2; ++ch) {
    double y = 0;
    for (size_t i = static_cast<size_t>(ch); i < _samples.size(); i += 2) {
      y += alpha * (_samples[i] - y);
      _samples[i] = static_cast<float>(y);
    }
  }
  return *this;
}

Buffer& Buffer::HighPass(double cutoff_hz) {
  if (cutoff_hz <= 0) return *this;
  double dt = 1.0 / _rate;
  double rc = 1.0 / (TWO_PI * cutoff_hz);
  double alpha = rc / (rc + dt);
  for (int ch = 0; ch < 2; ++ch) {
    double y = 0, previous = 0;
    for (size_t i = static_cast<size_t>(ch); i < _samples.size(); i += 2) {
      double x = _samples[i];
      // Passes changes on and lets a constant input decay towards zero by the factor alpha each
      // frame.
      y = alpha * (y + x - previous);
      previous = x;
      _samples[i] = static_cast<float>(y);
    }
  }
  return *this;
}

Buffer& Buffer::FadeEdges(double seconds) {
  // At most half the buffer, so the two ramps never overlap. With n = 4 the gains from either edge
  // inwards are 0, 0.25, 0.5 and 0.75.
  size_t n = std::min(FramesFor(_rate, seconds), Frames() / 2);
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    size_t tail = Frames() - 1 - i;
    _samples[2 * i] *= g;
    _samples[2 * i + 1] *= g;
    _samples[2 * tail] *= g;
    _samples[2 * tail + 1] *= g;
  }
  return *this;
}

double Buffer::Peak() const {
  double peak = 0;
  for (float s : _samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

Buffer& Buffer::Normalize(double peak) {
  double current = Peak();
  // Silence is left as it is, which avoids dividing by zero.
  if (current > 0) Gain(peak / current);
  return *this;
}

Buffer& Buffer::SoftClip(double threshold) {
  // Capped below 1 so the headroom, a divisor below, stays above zero.
  threshold = std::clamp(threshold, 0.0, 0.999);
  double headroom = 1.0 - threshold;
  for (float& s : _samples) {
    double a = std::fabs(s);
    if (a <= threshold) continue;
    // Bends peaks towards 1 without a corner at the threshold: with threshold 0.5, a sample of 1.0
    // becomes about 0.88.
    double bent = threshold + headroom * std::tanh((a - threshold) / headroom);
    s = static_cast<float>(std::copysign(bent, s));
  }
  return *this;
}

Pcm16 Buffer::ToPcm16() const {
  Pcm16 pcm;
  pcm.rate = _rate;
  pcm.channels = 2;
  pcm.samples.reserve(_samples.size());
  for (float sample : _samples) {
    double s = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    pcm.samples.push_back(static_cast<int16_t>(std::lround(s * 32767.0)));
  }
  return pcm;
}

Synth::Synth(int rate, uint64_t seed) : _rate(rate > 0 ? rate : 44100), _state(seed ^ 0x9E3779B97F4A7C15ull) {}

double Synth::NextNoise() {
  // splitmix64: the same numbers on every platform for a given seed.
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly and scale to the range from -1 up to, but not including,
  // 1.
  return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// Keeps a pointer to the noise generator, which must outlive the voice and stay at the same
// address.
ToneVoice::ToneVoice(const Tone& tone, int rate, Synth& noise)
    : _tone(tone), _noise(&noise), _rate(rate > 0 ? rate : 44100) {
  _held = std::max(0.0, tone.duration);
  _frames = FramesFor(_rate, _held + std::max(0.0, tone.envelope.release));
  const double pan = std::clamp(tone.pan, -1.0, 1.0);
  // Constant-power panning.
  const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
  // Centre gives 1 on both sides; hard right gives 0 and about 1.41.
  _left = std::cos(angle) * std::numbers::sqrt2;
  _right = std::sin(angle) * std::numbers::sqrt2;
  _duty = std::clamp(tone.duty, 0.01, 0.99);
  _sweep = tone.end_frequency > 0 && tone.frequency > 0 && _held > 0;
  // Drawn for every wave type, so adding any tone shifts the noise of those made later.
  _noiseValue = _noise->NextNoise();
}

void ToneVoice::Next(float& left, float& right) {
  if (Done()) {
    left = right = 0.f;
    return;
  }
  const Tone& tone = _tone;
  double t = static_cast<double>(_position++) / _rate;
  double f = tone.frequency;
  // Moves by equal ratios: 200 to 800 Hz passes 400 halfway. Past the held time the pitch stays at
  // its end value during the release.
  if (_sweep) f = tone.frequency * std::pow(tone.end_frequency / tone.frequency, std::min(t, _held) / _held);
  if (tone.vibrato_depth != 0 && tone.vibrato_rate > 0)
    f *= std::pow(2.0, tone.vibrato_depth * std::sin(TWO_PI * tone.vibrato_rate * t) / 12.0);
  double dt = std::clamp(f / _rate, 0.0, 0.5);
  double v = 0;
  switch (tone.wave) {
    case Wave::Sine:
      v = std::sin(TWO_PI * _phase);
      break;
    case Wave::Square: {
      v = _phase < _duty ? 1.0 : -1.0;
      v += PolyBlep(_phase, dt);
      // Phase since the falling edge, wrapped: duty 0.25 at phase 0.1 gives 0.85.
      double falling = _phase - _duty;
      if (falling < 0) falling += 1.0;
      v -= PolyBlep(falling, dt);
      break;
    }
    case Wave::Triangle:
      v = _phase < 0.5 ? 4.0 * _phase - 1.0 : 3.0 - 4.0 * _phase;
      break;
    case Wave::Saw:
      v = 2.0 * _phase - 1.0 - PolyBlep(_phase, dt);
      break;
    case Wave::Noise:
      // Holds one random value until a period has passed: a frequency of a quarter of the rate
      // changes it every 4 frames.
      _noisePhase += f > 0 ? f / _rate : 1.0;
      if (_noisePhase >= 1.0) {
        _noisePhase -= std::floor(_noisePhase);
        _noiseValue = _noise->NextNoise();
      }
      v = _noiseValue;
      break;
  }
  // Accumulated rather than computed from t, so sweeps and vibrato bend the pitch without phase
  // jumps.
  _phase += dt;
  _phase -= std::floor(_phase);
  double level = v * tone.gain * tone.envelope.Level(t, _held);
  left = static_cast<float>(level * _left);
  right = static_cast<float>(level * _right);
}

Buffer Synth::Render(const Tone& tone) {
  ToneVoice voice(tone, _rate, *this);
  // The same length the voice computes for itself, so the loop covers the full release.
  Buffer out(_rate, std::max(0.0, tone.duration) + std::max(0.0, tone.envelope.release));
  auto& s = out.Samples();
  for (size_t i = 0; i < out.Frames(); ++i) voice.Next(s[2 * i], s[2 * i + 1]);
  return out;
}

Buffer Synth::Chord(const Tone& tone, std::span<const double> frequencies) {
  Buffer out(_rate);
  if (frequencies.empty()) return out;
  Tone voice = tone;
  // Divided by the note count so the summed notes peak no higher than the single tone would.
  voice.gain = tone.gain / static_cast<double>(frequencies.size());
  for (double f : frequencies) {
    // Keeps the sweep's ratio: a 440 to 880 tone played at 220 ends at 440.
    if (voice.end_frequency > 0) voice.end_frequency = tone.end_frequency * f / tone.frequency;
    voice.frequency = f;
    out.Mix(Render(voice));
  }
  return out;
}

Buffer Synth::Sequence(const Tone& instrument, std::span<const Note> notes) {
  Buffer out(_rate);
  for (const Note& note : notes) {
    if (note.frequency <= 0) {
      // A rest only makes room.
      out.Mix(Buffer(_rate, note.start + note.duration));
      continue;
    }
    Tone tone = instrument;
    if (tone.end_frequency > 0 && tone.frequency > 0)
      tone.end_frequency = instrument.end_frequency * note.frequency / instrument.frequency;
    tone.frequency = note.frequency;
    tone.duration = note.duration;
    tone.gain = instrument.gain * note.gain;
    out.Mix(Render(tone), note.start);
  }
  return out;
}

// Note 69 is 440 Hz, and 12 steps double it: 81 gives 880.
double MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Reads a letter, an optional # or b, and an octave from -1 to 9; anything else returns 0, which
// Sequence() treats as a rest. "A4" has semitone 9, so note 12 * 5 + 9 = 69, or 440 Hz.
double NoteFrequency(std::string_view name) {
  if (name.size() < 2) return 0;
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = SEMITONES[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  // The length test comes first, so a name such as "C#" is rejected before reading past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  if (negative && octave != -1) return 0;
  return MidiToFrequency(12.0 * (octave + 1) + semitone);
}

}  // namespace engine::synth
