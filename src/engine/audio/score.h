#pragma once
// A piece of music as data (instruments, notes, mixing buses) and a stream
// that plays it as an endless loop, synthesised a block at a time as 16-bit
// stereo while it is pulled. Nothing is rendered ahead of what plays except a
// short lead-in before the first block: the tails of the loop's last notes,
// which sound over its beginning.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::synth {

// A mix of the parts sent to it: summed, then low-passed and echoed (each
// only when set), then added to the output at `gain`.
struct ScoreBus {
  double gain = 1;
  double low_pass_hz = 0;  // 0: none
  double echo_delay = 0;   // seconds; 0: no echo
  double echo_feedback = 0;
  int echo_repeats = 0;
};

struct ScorePart {
  Tone instrument;  // frequency and duration come from each note
  size_t bus = 0;
};

struct ScoreNote {
  size_t part = 0;
  double frequency = 440;
  double start = 0;     // seconds into the loop
  double duration = 0;  // held seconds
  double gain = 1;
};

struct Score {
  std::vector<ScoreBus> buses;
  std::vector<ScorePart> parts;
  std::vector<ScoreNote> notes;  // in the order they are mixed
  double loop_seconds = 0;
  double gain = 1;  // applied to the output, before the 16-bit conversion
};

class ScoreStream {
 public:
  ScoreStream(std::shared_ptr<const Score> score, int rate, uint64_t seed);

  // The next `out.size() / 2` frames, interleaved left/right.
  void Render(std::span<int16_t> out);
  size_t LoopFrames() const { return _loopFrames; }

 private:
  struct Event {
    size_t note;
    int64_t frame;  // start frame within the loop
  };
  struct Voice {
    ToneVoice tone;
    size_t bus;
    double gain;
  };
  struct BusState {
    double low_pass_alpha = 0;
    double y[2] = {0, 0};
    std::vector<size_t> taps;    // echo delays in frames
    std::vector<double> gains;   // echo gains
    std::vector<float> history;  // the dry signal, a ring of the longest delay
    size_t head = 0;
  };

  // One frame of the loop at the current position, in the float mix.
  void NextFrame(float& left, float& right);

  std::shared_ptr<const Score> _score;
  int _rate;
  Synth _noise;
  int64_t _loopFrames;
  std::vector<Event> _events;  // by start frame, mixing order kept
  size_t _nextEvent = 0;
  int64_t _loopStart = 0;  // frame of the current loop's start
  int64_t _frame = 0;      // absolute frame being made
  std::vector<Voice> _voices;
  std::vector<BusState> _buses;
  std::vector<float> _busMix;  // per bus, per channel, of the current frame
};

}  // namespace engine::synth
