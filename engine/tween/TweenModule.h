#pragma once

namespace wc {

// Registers the tween update in Phase::Tweens, a run reset that kills every tween
// quietly, the ease and loop names for fields, and the TweenAnimation component.
// Idempotent.
void installTween();

}  // namespace wc
