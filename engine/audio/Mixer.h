#pragma once
#include <vector>

#include "engine/audio/Voice.h"
#include "engine/math/Types.h"

namespace wc {

// Where the sound is heard from: the active AudioListener, if any.
struct ListenerPose {
    bool present = false;
    Vec3 position{0};
    Vec3 right{1, 0, 0};
};

// The playing voices, moved on by real time on the main thread and mixed to interleaved
// stereo a voice's block at a time: the same timeline whether or not a device plays the
// result.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxVoices = 48;

    int start(Voice v);
    Voice* find(int id);
    void stop(int id);
    void fadeOut(int id, float seconds);
    void clear() { voices_.clear(); }
    int count() const;

    // Mixes the next `dt` seconds into `out` (2 floats a frame) and drops finished voices.
    void mix(float dt, const ListenerPose& listener, bool effectsMuted, bool playlistsMuted, std::vector<float>& out);
    float lastPeak() const { return peak_; }

private:
    void gains(const Voice& v, const ListenerPose& l, float& left, float& right) const;
    // One voice's share of the block, a stretch of frames at a time.
    static void mixVoice(Voice& v, float gl, float gr, bool silent, size_t frames, float* out);
    std::vector<Voice> voices_;
    int nextId_ = 1;
    double carry_ = 0;
    float peak_ = 0;
};

}  // namespace wc
