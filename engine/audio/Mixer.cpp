/*
 * Keeps a list of voices and turns elapsed time into a block of stereo samples. start() appends a
 * voice, while stop() and fadeOut() only mark one; mix() then works out each live voice's gains,
 * adds its samples to the block, clamps the sum and erases the voices that are done. Ids stay
 * valid as names for a voice, but a pointer from find() does not outlast the next start(), mix()
 * or clear(), since these change the vector.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Transform.h"

namespace wc {

int Mixer::start(Voice v) {
    // Voices already done still count here until the next mix() erases them. New voices go to the
    // back, so the first effect found is the oldest; if all are playlists, none is removed and the
    // list grows past the cap.
    if (int(voices_.size()) >= kMaxVoices) {
        // The oldest effect gives way; playlists keep playing.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.playlist; });
        if (it != voices_.end()) voices_.erase(it);
    }
    // Ids begin at 1, which leaves 0 free for the empty SoundHandle.
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

Voice* Mixer::find(int id) {
    for (auto& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

int Mixer::count() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void Mixer::stop(int id) {
    if (Voice* v = find(id)) v->done = true;
}

void Mixer::fadeOut(int id, float seconds) {
    Voice* v = find(id);
    if (!v) return;
    // The step is what brings the present fade to zero in time: from 1 over 2 s it is 1 / 88200 a
    // frame. Taking the larger step means a second, slower fade cannot prolong one already under
    // way.
    if (seconds <= 0) v->done = true;
    else v->fadePerFrame = std::max(v->fadePerFrame, v->fade / (seconds * kRate));
}

void Mixer::gains(const Voice& v, const ListenerPose& l, float& left, float& right) const {
    left = right = v.volume;
    if (!v.positioned || !l.present || v.placement == Placement::Unplaced) return;
    Vec3 at = v.point;
    if (v.placement == Placement::Following)
        if (Transform* t = v.follow.get()) at = t->position();
    Vec3 d = at - l.position;
    float dist = glm::length(d);
    float g = 1;
    // Full volume up to minDistance, then inverse distance times a straight line that reaches zero
    // at maxDistance, so there is no jump at the edge. With 2 and 60, a sound 10 away gets 2/10 *
    // 50/58, about 0.17.
    if (dist >= v.maxDistance) g = 0;
    else if (dist > v.minDistance) g = v.minDistance / dist * (v.maxDistance - dist) / (v.maxDistance - v.minDistance);
    // The share of the direction that points to the listener's right. Almost on top of the
    // listener there is no usable direction, so the sound is centred.
    float pan = dist > 1e-4f ? std::clamp(glm::dot(d / dist, l.right), -1.f, 1.f) : 0.f;
    // Only the far ear is turned down: a pan of 0.5 gives left 0.5 and right 1.
    left *= g * std::min(1.f, 1 - pan);
    right *= g * std::min(1.f, 1 + pan);
}

namespace {

// Adds `count` frames of a voice, starting at its source position `pos`, times the
// gains, into `out` from frame 0, with no loop end or fade in the stretch: a tight
// loop over contiguous samples the compiler can vectorise (pitch 1 keeps one fraction).
// The gains carry the samples' scale.
void addStretch(const int16_t* s, double pos, float pitch, float fade, float fadeStep, float gl, float gr, size_t count,
                float* out) {
    // With pitch 1 the fraction between samples is the same for the whole stretch, so the index
    // moves by whole steps. Both loops read one sample past the current one; the caller must pick
    // `count` so that it exists.
    if (pitch == 1.f && fadeStep == 0.f) {
        size_t i0 = size_t(pos);
        const float frac = float(pos - double(i0));
        const int16_t* a = s + i0;
        for (size_t f = 0; f < count; ++f) {
            const float a0 = float(a[f]), a1 = float(a[f + 1]);
            float x = (a0 + (a1 - a0) * frac) * fade;
            out[2 * f] += x * gl;
            out[2 * f + 1] += x * gr;
        }
        return;
    }
    for (size_t f = 0; f < count; ++f) {
        // Worked out from the start rather than accumulated, so no frame depends on the one
        // before.
        double p = pos + double(f) * double(pitch);
        size_t i = size_t(p);
        float frac = float(p - double(i));
        const float a0 = float(s[i]), a1 = float(s[i + 1]);
        float x = (a0 + (a1 - a0) * frac) * (fade - float(f) * fadeStep);
        out[2 * f] += x * gl;
        out[2 * f + 1] += x * gr;
    }
}

}  // namespace

// A silent voice still moves its position, delay and fade, so unmuting finds it where it would
// have been.
void Mixer::mixVoice(Voice& v, float gl, float gr, bool silent, size_t frames, float* out) {
    const std::vector<int16_t>& s = *v.samples;
    const size_t size = s.size();
    const double n = double(size);
    size_t f = 0;
    // Waiting out its delay.
    if (v.delayFrames >= 1) {
        // Only whole frames are waited for; a remainder below 1 counts as over.
        size_t wait = std::min(frames, size_t(v.delayFrames));
        v.delayFrames -= double(wait);
        f = wait;
    }
    while (f < frames) {
        if (v.pos >= n) {
            // Keeps the overshoot, so a loop does not drift: in 100 samples, position 100.5
            // becomes 0.5.
            if (v.loop && n > 0) v.pos = std::fmod(v.pos, n);
            else {
                v.done = true;
                return;
            }
        }
        // Frames left before the source runs out, or before the fade reaches zero.
        size_t left = frames - f;
        // Rounded up, as a part step still sounds a frame: at 98.5 of 100 with pitch 1, two frames
        // are left. The minimum of 1 below keeps the outer loop moving.
        size_t toEnd = size_t(std::ceil((n - v.pos) / double(v.pitch)));
        size_t run = std::min(left, std::max<size_t>(toEnd, 1));
        if (v.fadePerFrame > 0) run = std::min(run, std::max<size_t>(1, size_t(std::ceil(v.fade / v.fadePerFrame))));
        // The stretch reads one sample ahead: its last frames near the end go one by one.
        size_t safe = 0;
        if (size >= 2) {
            double lastSafe = double(size - 2);  // index + 1 still inside
            // The added 1 counts the frame at the present position: size 100, position 90 and
            // pitch 1 give 9 frames, 90 to 98.
            if (v.pos <= lastSafe) safe = std::min(run, size_t((lastSafe - v.pos) / double(v.pitch)) + 1);
        }
        if (!silent && safe > 0)
            addStretch(s.data(), v.pos, v.pitch, v.fade, v.fadePerFrame, gl * kSampleScale, gr * kSampleScale, safe, out + 2 * f);
        v.pos += double(v.pitch) * double(safe);
        if (v.fadePerFrame > 0) v.fade -= v.fadePerFrame * float(safe);
        f += safe;
        // The frames whose second sample lies past the end: a loop blends into its first sample,
        // other sounds into silence.
        for (size_t k = safe; k < run && f < frames; ++k, ++f) {
            if (v.pos >= n) break;
            size_t i = size_t(v.pos);
            float frac = float(v.pos - double(i));
            float a = float(s[i]) * kSampleScale;
            float b = float(i + 1 < size ? s[i + 1] : (v.loop ? s[0] : int16_t(0))) * kSampleScale;
            float x = (a + (b - a) * frac) * v.fade;
            if (!silent) {
                out[2 * f] += x * gl;
                out[2 * f + 1] += x * gr;
            }
            v.pos += v.pitch;
            if (v.fadePerFrame > 0) v.fade -= v.fadePerFrame;
        }
        if (v.fadePerFrame > 0 && v.fade <= 0) {
            v.done = true;
            return;
        }
    }
    // Catches a source that ran out exactly at the end of the block, so mix() drops it now and not
    // a block later.
    if (!v.loop && v.pos >= n && v.delayFrames < 1) v.done = true;
}

void Mixer::mix(float dt, const ListenerPose& listener, bool effectsMuted, bool playlistsMuted, std::vector<float>& out) {
    // The part frame is carried over, so rounding never adds up: a dt of 0.016 wants 705.6 frames,
    // gives 705 and leaves 0.6 for the next call. A negative dt counts as zero.
    double want = std::max(0.f, dt) * double(kRate) + carry_;
    size_t frames = size_t(want);
    carry_ = want - double(frames);
    out.assign(frames * 2, 0.f);
    for (Voice& v : voices_) {
        if (v.done) continue;
        // Positions follow the frame, so a followed object's move is heard the same frame.
        if (v.placement == Placement::Following)
            if (Transform* t = v.follow.get()) v.point = t->position();
        // The stored point now holds the latest position; it stays in use once `follow` yields no
        // transform.
        float gl, gr;
        gains(v, listener, gl, gr);
        bool silent = v.playlist ? playlistsMuted : effectsMuted;
        mixVoice(v, gl, gr, silent, frames, out.data());
    }
    // Eight running peaks rather than one: no chain of dependent maxima.
    constexpr size_t kLanes = 8;
    float peaks[kLanes] = {};
    // The lanes take whole groups of 8 and the rest goes to lane 0: of 1410 floats, 1408 and then
    // 2.
    size_t whole = out.size() - out.size() % kLanes;
    for (size_t i = 0; i < whole; i += kLanes)
        for (size_t k = 0; k < kLanes; ++k) {
            float x = std::clamp(out[i + k], -1.f, 1.f);
            out[i + k] = x;
            peaks[k] = std::max(peaks[k], std::abs(x));
        }
    for (size_t i = whole; i < out.size(); ++i) {
        out[i] = std::clamp(out[i], -1.f, 1.f);
        peaks[0] = std::max(peaks[0], std::abs(out[i]));
    }
    peak_ = *std::max_element(std::begin(peaks), std::end(peaks));
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

}  // namespace wc
