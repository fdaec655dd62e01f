#pragma once
#include "engine/tween/Tween.h"

namespace wc {

// A timeline of tweens, intervals and callbacks that plays as one tween (its own loops,
// delay, ease and callbacks work as for any tween; its ease defaults to Linear). A
// tween placed in a sequence leaves the manager: it runs only on the sequence's clock,
// and takes its start value when the sequence first reaches it. Endless loops inside a
// sequence are played once.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end.
    Sequence& append(const Tween& t);
    // At the start time of the item added last.
    Sequence& join(const Tween& t);
    // At `atSeconds` from the sequence start.
    Sequence& insert(float atSeconds, const Tween& t);
    // At the start; everything already there moves later by its length.
    Sequence& prepend(const Tween& t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(TweenCallback fn);
    Sequence& insertCallback(float atSeconds, TweenCallback fn);
};

}  // namespace wc
