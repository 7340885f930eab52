#pragma once
// Safe reset and replacement of the tween sequence a view keeps per
// animation: a running animation snaps to its end before the next one starts,
// and never runs twice.

#include "engine/anim/sequence.h"

namespace Tavrix {

class TweenHelper {
 public:
  TweenHelper() = delete;

  // A new, empty sequence playing on the main tween runner.
  static engine::SequencePtr CreateSequence();

  // Stops `seq` for good. Nothing happens when `seq` is none. Otherwise it is
  // kept from killing itself on completion; with `complete` it jumps to its
  // end state (running its callbacks only with `withCallbacks`); then it is
  // killed without being completed again.
  static void ResetSequence(const engine::SequencePtr& seq, bool complete = true, bool withCallbacks = false);

  // `ResetSequence(seq, complete, withCallbacks)`, then a new empty sequence.
  static engine::SequencePtr ReplaceSequence(const engine::SequencePtr& seq, bool complete = true,
                                             bool withCallbacks = false);
};

}  // namespace Tavrix
