#pragma once

namespace wc {

// Frame timing. Game time is scaled by the time scale; real time is not. In headless
// runs real time is a virtual clock advanced by each frame's delta, so runs repeat.
class Time {
public:
    static float time() { return float(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float unscaledTime() { return float(unscaledTime_); }
    static float realtimeSinceStartup() { return float(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void setFixedDeltaTime(float dt) { fixedDelta_ = dt > 0.0001f ? dt : 0.0001f; }
    static float fixedTime() { return float(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float maximumDeltaTime() { return maxDelta_; }
    static void setMaximumDeltaTime(float d) { maxDelta_ = d; }
    static int frameCount() { return frame_; }
    static bool inFixedStep() { return inFixed_; }

    static void reset();

private:
    friend class Engine;
    static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
    static inline float delta_ = 0, unscaledDelta_ = 0;
    static inline float fixedDelta_ = 0.02f, timeScale_ = 1.f, maxDelta_ = 1.f / 3.f;
    static inline int frame_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace wc
