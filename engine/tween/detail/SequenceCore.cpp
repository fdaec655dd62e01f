/*
 * Keeps steps sorted by start time and sweeps a playhead across them. Adding a tween goes through
 * accept, which claims it, and place, which sorts it in and grows length_ and duration. Each
 * render turns the eased position into a head time and carries the steps there from the last one.
 * head_, headLoop_ and startPending_ remember where that was, so callbacks fire on being crossed.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace wc::detail {

SequenceCore::SequenceCore() {
    isSequence = true;
    ease = Ease::Linear;
}

SequenceCore::~SequenceCore() = default;

bool SequenceCore::accept(const std::shared_ptr<TweenCore>& t) {
    if (!t || !t->active) {
        Log::warn("sequence: a killed tween cannot be added");
        return false;
    }
    if (t.get() == this || t->parent) {
        Log::warn("sequence: the tween is already in a sequence");
        return false;
    }
    if (t->started() || t->elapsed() > 0) {
        Log::warn("sequence: the tween has already started and cannot be added");
        return false;
    }
    if (t->loops < 0) {
        Log::warn("sequence: endless loops inside a sequence play once");
        t->loops = 1;
    }
    // The callers read the span right after accept, so a speed must become a duration first. The
    // distance is measured from the value now, not from the one when the step begins.
    t->resolveSpeed();
    t->parent = this;
    return true;
}

void SequenceCore::place(Entry e, bool first) {
    // upper_bound lands after equal start times, which keeps ties in added order; a prepended step
    // goes ahead of others at 0.
    auto pos = first ? entries_.begin()
                     : std::upper_bound(entries_.begin(), entries_.end(), e.at,
                                        [](double at, const Entry& x) { return at < x.at; });
    lastAt_ = e.at;
    length_ = std::max(length_, e.at + e.span);
    duration = float(length_);
    entries_.insert(pos, std::move(e));
}

bool SequenceCore::insert(double at, const std::shared_ptr<TweenCore>& t) {
    if (!accept(t)) return false;
    place({t, nullptr, std::max(0.0, at), t->spanInSequence()}, false);
    return true;
}

void SequenceCore::insertCallback(double at, TweenCallback fn) { place({nullptr, std::move(fn), std::max(0.0, at), 0}, false); }

// Leaves duration and lastAt_ for the caller to set. Prepending 2 s to a length of 3 moves a step
// at 1 to 3 and makes the length 5.
void SequenceCore::shiftAll(double by) {
    for (auto& e : entries_) e.at += by;
    length_ += by;
}

void SequenceCore::prepend(const std::shared_ptr<TweenCore>& t) {
    if (!accept(t)) return;
    double span = t->spanInSequence();
    shiftAll(span);
    place({t, nullptr, 0, span}, true);
}

void SequenceCore::appendInterval(double seconds) {
    lastAt_ = length_;
    length_ += std::max(0.0, seconds);
    duration = float(length_);
}

void SequenceCore::prependInterval(double seconds) {
    shiftAll(std::max(0.0, seconds));
    lastAt_ = 0;
    duration = float(length_);
}

void SequenceCore::killNested() {
    for (auto& e : entries_)
        if (e.tween) {
            // Sets the flag directly, so the onKill callbacks of nested tweens do not run.
            e.tween->active = false;
            if (e.tween->isSequence) static_cast<SequenceCore*>(e.tween.get())->killNested();
        }
}

void SequenceCore::move(double from, double to, bool callbacks, bool inclusive) {
    if (to >= from) {
        for (size_t i = 0; i < entries_.size() && active; ++i) {
            Entry& e = entries_[i];
            if (e.at > to) break;
            if (!e.tween) {
                // Excluding `from` stops a callback from firing twice: moving from 1 to 2 fires
                // one at 2 but not one at 1, and moving back does the reverse.
                if (callbacks && e.callback && (e.at > from || (inclusive && e.at >= from))) e.callback();
                continue;
            }
            TweenCore& t = *e.tween;
            if (!t.active || !t.targetAlive() || (t.complete() && e.at + e.span <= from)) continue;
            t.goTo(to - e.at, callbacks);
        }
        return;
    }
    for (size_t i = entries_.size(); i-- > 0 && active;) {
        Entry& e = entries_[i];
        if (e.at > from) continue;
        if (!e.tween) {
            if (callbacks && e.callback && e.at >= to && e.at < from) e.callback();
            continue;
        }
        TweenCore& t = *e.tween;
        if (!t.active || !t.targetAlive() || !t.started() || e.at + e.span < to) continue;
        t.goTo(std::max(0.0, to - e.at), callbacks);
    }
}

// Back to the start of a loop: each started step shows its start value again.
void SequenceCore::rewind() {
    // Runs last to first so that, when steps share a value, the earliest start value is written
    // last and stays.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.tween && e.tween->active && e.tween->started() && e.tween->targetAlive()) e.tween->goTo(0, false);
    }
}

void SequenceCore::render(double position, int loop, bool backward, bool callbacks) {
    double head = double(easedFraction(position, backward)) * length_;
    if (!rendered_) {
        rendered_ = true;
        move(0, head, callbacks, true);
    } else if (loop == headLoop_) {
        move(head_, head, callbacks, startPending_ && head_ == 0);
    } else if (loop > headLoop_) {
        // Plays out the old loop first, so its remaining steps and callbacks are not lost.
        move(head_, loopEnd(headLoop_), callbacks, false);
        if (loopType == LoopType::Yoyo) {
            double start = loopEnd(loop - 1);
            // Going from loop 0 to loop 2, the old loop ends at length_ but the new one starts at
            // 0, so the skipped return is crossed silently.
            if (start != loopEnd(headLoop_)) move(loopEnd(headLoop_), start, false, false);
            move(start, head, callbacks, false);
        } else {
            rewind();
            move(0, head, callbacks, true);
        }
    } else {
        rewind();
        move(0, head, false, true);
    }
    head_ = head;
    headLoop_ = loop;
    // Rewound to the start without callbacks (restart, goto): steps at 0 fire on the way out.
    startPending_ = head == 0 && !callbacks;
}

}  // namespace wc::detail
