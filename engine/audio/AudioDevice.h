#pragma once
#include <cstdint>
#include <vector>

namespace wc {

// The sound card, through SDL's queued audio: the mixer hands it each frame's samples.
// Failing to open is one log line; the game then runs silent.
class AudioDevice {
public:
    ~AudioDevice() { close(); }
    bool open(int rate);
    void close();
    bool isOpen() const { return dev_ != 0; }
    // Interleaved stereo floats. Dropped while more than a short margin is queued, so a
    // run faster than real time (headless, a stall) does not pile sound up.
    void queue(const std::vector<float>& stereo);
    void setPaused(bool paused);

private:
    uint32_t dev_ = 0;
    int rate_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace wc
