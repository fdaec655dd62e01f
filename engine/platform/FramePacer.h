#pragma once
#include <cstdint>

namespace wc {

// Holds a windowed run to its target frame rate and measures the real time between
// frames.
class FramePacer {
public:
    FramePacer();
    // Sleeps out the rest of this frame's share of a second (nothing for fps <= 0) and
    // returns the real seconds since the previous call, at most a quarter second.
    float wait(int targetFps);

private:
    uint64_t last_;
    double debt_ = 0;
};

}  // namespace wc
