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
    // Interleaved stereo floats. Dropped while more than a short margin is queued, and cut
    // to that margin after a stall, so sound never lags far behind the game.
    void queue(const std::vector<float>& stereo);
    void setPaused(bool paused);

private:
    uint32_t dev_ = 0;
    int rate_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace wc
