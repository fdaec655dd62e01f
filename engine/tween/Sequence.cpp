/*
 * Forwards the building calls of a sequence handle to the SequenceCore that holds the timeline.
 * Each call first goes through seq() and changes nothing when that returns null, yet it still
 * returns the handle, so a chain of calls keeps working.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/detail/SequenceCore.h"

namespace wc {

namespace {
// Null for an empty handle, a core that is no longer active, or a plain tween. The isSequence test
// is what makes the static_cast valid.
detail::SequenceCore* seq(const std::shared_ptr<detail::TweenCore>& c) {
    return c && c->active && c->isSequence ? static_cast<detail::SequenceCore*>(c.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::append(const Tween& t) {
    if (auto* s = seq(core_)) s->insert(s->length(), t.core());
    return *this;
}
Sequence& Sequence::join(const Tween& t) {
    // After appending tweens of 1 s and 2 s, a joined one starts at 1, beside the second.
    if (auto* s = seq(core_)) s->insert(s->lastInsertTime(), t.core());
    return *this;
}
Sequence& Sequence::insert(float atSeconds, const Tween& t) {
    if (auto* s = seq(core_)) s->insert(double(atSeconds), t.core());
    return *this;
}
Sequence& Sequence::prepend(const Tween& t) {
    if (auto* s = seq(core_)) s->prepend(t.core());
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    if (auto* s = seq(core_)) s->appendInterval(double(seconds));
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (auto* s = seq(core_)) s->prependInterval(double(seconds));
    return *this;
}
Sequence& Sequence::appendCallback(TweenCallback fn) {
    if (auto* s = seq(core_)) s->insertCallback(s->length(), std::move(fn));
    return *this;
}
Sequence& Sequence::insertCallback(float atSeconds, TweenCallback fn) {
    if (auto* s = seq(core_)) s->insertCallback(double(atSeconds), std::move(fn));
    return *this;
}

}  // namespace wc
