#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace wc {

using RoutineId = int;

// The return type of a routine: a C++20 coroutine owned by a component.
//   Routine blink() { while (true) { flip(); co_await wait::seconds(0.5f); } }
//   startRoutine(blink());
// A routine may co_await another Routine; the inner one runs at once and the outer one
// resumes in the same frame the inner one ends.
class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;
        int frameSet = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            parent.promise().child = child;
            child.promise().parent = parent;
            return child;  // run the inner routine now
        }
        void await_resume() {}
    };
    NestedAwaiter operator co_await() & { return {h_}; }
    NestedAwaiter operator co_await() && { return {h_}; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace wait {
struct Awaiter {
    Routine::Wait kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};
// Resume after the next frame's updates.
inline Awaiter nextFrame() { return {Routine::Wait::NextFrame}; }
// Resume at the end of this frame, after rendering.
inline Awaiter endOfFrame() { return {Routine::Wait::EndOfFrame}; }
// Resume after `s` seconds of game time (scaled by the time scale).
inline Awaiter seconds(float s) { return {Routine::Wait::GameSeconds, s}; }
// Resume after `s` seconds of real time.
inline Awaiter realSeconds(float s) { return {Routine::Wait::RealSeconds, s}; }
// Resume once `pred` is true, checked after each frame's updates.
inline Awaiter until(std::function<bool()> pred) { return {Routine::Wait::Until, 0, std::move(pred)}; }
}  // namespace wait

}  // namespace wc
