#pragma once
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace wc::detail {

// A timeline of nested tweens and callbacks. Moving its playhead drives each nested
// tween to its own local time, in start order going forward and in reverse going back,
// so later steps win and a step takes its start value when it is first reached.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    // `at` is the start time; false (and a log line) when the tween cannot be nested.
    bool insert(double at, const std::shared_ptr<TweenCore>& t);
    void insertCallback(double at, TweenCallback fn);
    void prepend(const std::shared_ptr<TweenCore>& t);
    void appendInterval(double seconds);
    void prependInterval(double seconds);
    double length() const { return length_; }
    double lastInsertTime() const { return lastAt_; }
    // Killing a sequence kills what it holds.
    void killNested();

protected:
    void render(double position, int loop, bool backward, bool callbacks) override;

private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        TweenCallback callback;
        double at = 0;
        double span = 0;
    };
    bool accept(const std::shared_ptr<TweenCore>& t);
    void place(Entry e, bool first);
    void shiftAll(double by);
    // Playhead from `from` to `to` in sequence time; `inclusive` also takes steps at `from`.
    void move(double from, double to, bool callbacks, bool inclusive);
    void rewind();
    double loopEnd(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0 : length_; }

    std::vector<Entry> entries_;  // by start time; ties keep the order they were added in
    double length_ = 0;
    double lastAt_ = 0;
    double head_ = 0;   // playhead in sequence time after the last render
    int headLoop_ = 0;
    bool rendered_ = false;
    bool startPending_ = false;
};

}  // namespace wc::detail
