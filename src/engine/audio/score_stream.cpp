/*
 * Plays a score as an endless loop, one frame at a time. The constructor turns note times into
 * sorted frame events, prepares each bus's filter and echo ring, and runs a discarded lead-in so
 * that the first audible frame already carries the tails of the loop's end. After that Render()
 * pulls frames from NextFrame(), which starts due notes, sums voices into buses, filters and
 * echoes each bus, and mixes the result. The position, voices and bus states persist between
 * calls, so block size does not alter the sound.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::synth {
namespace {

constexpr double TWO_PI = 6.283185307179586476925286766559;

int64_t FramesAt(int rate, double seconds) { return seconds > 0 ? std::llround(seconds * rate) : 0; }

}  // namespace

ScoreStream::ScoreStream(std::shared_ptr<const Score> score, int rate, uint64_t seed)
    : _score(std::move(score)), _rate(rate > 0 ? rate : 44100), _noise(_rate, seed) {
  const Score& s = *_score;
  // At least one frame, so that _loopStart moves forward each time the events wrap.
  _loopFrames = std::max<int64_t>(1, FramesAt(_rate, s.loop_seconds));
  for (size_t i = 0; i < s.notes.size(); ++i) _events.push_back({i, FramesAt(_rate, s.notes[i].start)});
  // Stable, so notes on the same frame keep the score's order, which also fixes the order in which
  // they draw noise.
  std::stable_sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });

  size_t longest_echo = 0;
  for (const ScoreBus& bus : s.buses) {
    BusState state;
    if (bus.low_pass_hz > 0) {
      const double dt = 1.0 / _rate, rc = 1.0 / (TWO_PI * bus.low_pass_hz);
      state.low_pass_alpha = dt / (rc + dt);
    }
    double gain = 1.0;
    for (int k = 1; bus.echo_delay > 0 && k <= bus.echo_repeats; ++k) {
      // Repeats fade geometrically: feedback 0.5 with three repeats gives gains 0.5, 0.25 and
      // 0.125 at one, two and three delays.
      gain *= bus.echo_feedback;
      state.taps.push_back(static_cast<size_t>(FramesAt(_rate, bus.echo_delay * k)));
      state.gains.push_back(gain);
      longest_echo = std::max(longest_echo, state.taps.back());
    }
    // One frame longer than the longest delay; with an equal length that tap would land on the
    // slot about to be written.
    if (!state.taps.empty()) state.history.assign((state.taps.back() + 1) * 2, 0.f);
    _buses.push_back(std::move(state));
  }
  _busMix.assign(_buses.size() * 2, 0.f);

  // The loop plays from its second time through, whose start carries the
  // tails of the first: begin a little before the end of the first, early
  // enough for every note still sounding there (and the echoes and filters
  // fed before it), and drop what comes before the loop's start.
  const int64_t margin = static_cast<int64_t>(longest_echo) + _rate / 10;
  // At 1000 Hz with an 8000 frame loop and a longest echo of 500, the margin is 600 and the
  // lead-in starts at 7400. A note sounding from 7000 to 7600 crosses that point and pulls the
  // start back to 7000.
  int64_t lead_in = std::max<int64_t>(0, _loopFrames - margin);
  for (const Event& event : _events) {
    const ScoreNote& note = s.notes[event.note];
    const Tone& tone = s.parts[note.part].instrument;
    const int64_t end =
        event.frame + FramesAt(_rate, std::max(0.0, note.duration) + std::max(0.0, tone.envelope.release));
    if (end > _loopFrames - margin) lead_in = std::min(lead_in, event.frame);
  }
  _frame = lead_in;
  while (_nextEvent < _events.size() && _events[_nextEvent].frame < lead_in) ++_nextEvent;
  float left = 0, right = 0;
  while (_frame < _loopFrames) NextFrame(left, right);
}

void ScoreStream::NextFrame(float& left, float& right) {
  const Score& s = *_score;
  // A loop rather than a single test, because several notes can start on one frame.
  while (!_events.empty() && _events[_nextEvent].frame + _loopStart <= _frame) {
    const ScoreNote& note = s.notes[_events[_nextEvent].note];
    const ScorePart& part = s.parts[note.part];
    Tone tone = part.instrument;
    tone.frequency = note.frequency;
    tone.duration = note.duration;
    _voices.push_back({ToneVoice(tone, _rate, _noise), part.bus, note.gain});
    if (++_nextEvent == _events.size()) {
      _nextEvent = 0;
      _loopStart += _loopFrames;
    }
  }

  std::fill(_busMix.begin(), _busMix.end(), 0.f);
  for (Voice& voice : _voices) {
    float l = 0, r = 0;
    voice.tone.Next(l, r);
    // Skipped only after Next(), so a voice with an unknown bus still ages and gets removed.
    if (voice.bus >= _buses.size()) continue;
    _busMix[2 * voice.bus] += static_cast<float>(l * voice.gain);
    _busMix[2 * voice.bus + 1] += static_cast<float>(r * voice.gain);
  }
  std::erase_if(_voices, [](const Voice& voice) { return voice.tone.Done(); });

  float mix[2] = {0.f, 0.f};
  for (size_t b = 0; b < _buses.size(); ++b) {
    BusState& bus = _buses[b];
    for (int ch = 0; ch < 2; ++ch) {
      float x = _busMix[2 * b + static_cast<size_t>(ch)];
      if (bus.low_pass_alpha > 0) {
        bus.y[ch] += bus.low_pass_alpha * (x - bus.y[ch]);
        x = static_cast<float>(bus.y[ch]);
      }
      if (!bus.history.empty()) {
        const size_t frames = bus.history.size() / 2;
        const float dry = x;
        for (size_t k = 0; k < bus.taps.size(); ++k) {
          // Looks back around the ring: with 5 slots, head 1 and a delay of 3, it reads slot 3.
          const size_t at = (bus.head + frames - bus.taps[k]) % frames;
          x += static_cast<float>(bus.history[2 * at + static_cast<size_t>(ch)] * bus.gains[k]);
        }
        // Stores the signal without echoes, so a repeat does not feed further repeats.
        bus.history[2 * bus.head + static_cast<size_t>(ch)] = dry;
      }
      mix[ch] += static_cast<float>(x * s.buses[b].gain);
    }
    // Moves once per frame, after both channels have used the same head.
    if (!bus.history.empty()) bus.head = (bus.head + 1) % (bus.history.size() / 2);
  }
  left = static_cast<float>(mix[0] * s.gain);
  right = static_cast<float>(mix[1] * s.gain);
  ++_frame;
}

void ScoreStream::Render(std::span<int16_t> out) {
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    float frame[2];
    NextFrame(frame[0], frame[1]);
    for (int ch = 0; ch < 2; ++ch) {
      // Clamped before scaling, so a loud mix flattens at full scale instead of overflowing 16
      // bits.
      const double sample = std::clamp(static_cast<double>(frame[ch]), -1.0, 1.0);
      out[i + static_cast<size_t>(ch)] = static_cast<int16_t>(std::lround(sample * 32767.0));
    }
  }
}

}  // namespace engine::synth
