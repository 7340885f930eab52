#include "core/tween_helper.h"

namespace Tavrix {

engine::SequencePtr TweenHelper::CreateSequence() { return engine::Sequence::Create(); }

void TweenHelper::ResetSequence(const engine::SequencePtr& seq, bool complete, bool withCallbacks) {
  if (!seq) return;
  // The caller's field may be the last owner and a callback may clear it.
  const engine::SequencePtr keep = seq;
  keep->SetAutoKill(false);
  if (complete) keep->Complete(withCallbacks);
  keep->Kill(false);
}

engine::SequencePtr TweenHelper::ReplaceSequence(const engine::SequencePtr& seq, bool complete, bool withCallbacks) {
  ResetSequence(seq, complete, withCallbacks);
  return CreateSequence();
}

}  // namespace Tavrix
