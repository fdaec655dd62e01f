#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace wc {

int Mixer::start(Voice v) {
    if (int(voices_.size()) >= kMaxVoices) {
        // The oldest effect gives way; playlists keep playing.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.playlist; });
        if (it != voices_.end()) voices_.erase(it);
    }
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
    if (dist >= v.maxDistance) g = 0;
    else if (dist > v.minDistance) g = v.minDistance / dist * (v.maxDistance - dist) / (v.maxDistance - v.minDistance);
    float pan = dist > 1e-4f ? std::clamp(glm::dot(d / dist, l.right), -1.f, 1.f) : 0.f;
    left *= g * std::min(1.f, 1 - pan);
    right *= g * std::min(1.f, 1 + pan);
}

void Mixer::mix(float dt, const ListenerPose& listener, bool effectsMuted, bool playlistsMuted, std::vector<float>& out) {
    double want = std::max(0.f, dt) * double(kRate) + carry_;
    size_t frames = size_t(want);
    carry_ = want - double(frames);
    out.assign(frames * 2, 0.f);
    for (Voice& v : voices_) {
        if (v.done) continue;
        // Positions follow the frame, so a followed object's move is heard the same frame.
        if (v.placement == Placement::Following)
            if (Transform* t = v.follow.get()) v.point = t->position();
        float gl, gr;
        gains(v, listener, gl, gr);
        bool silent = v.playlist ? playlistsMuted : effectsMuted;
        const std::vector<float>& s = *v.samples;
        const double n = double(s.size());
        for (size_t f = 0; f < frames && !v.done; ++f) {
            if (v.delayFrames >= 1) {
                v.delayFrames -= 1;
                continue;
            }
            if (v.pos >= n) {
                if (v.loop && n > 0) v.pos = std::fmod(v.pos, n);
                else {
                    v.done = true;
                    break;
                }
            }
            size_t i = size_t(v.pos);
            float frac = float(v.pos - double(i));
            float a = s[i], b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
            float x = (a + (b - a) * frac) * v.fade;
            if (!silent) {
                out[2 * f] += x * gl;
                out[2 * f + 1] += x * gr;
            }
            v.pos += v.pitch;
            if (v.fadePerFrame > 0) {
                v.fade -= v.fadePerFrame;
                if (v.fade <= 0) v.done = true;
            }
        }
        if (!v.loop && v.pos >= n && v.delayFrames < 1) v.done = true;
    }
    peak_ = 0;
    for (float& x : out) {
        x = std::clamp(x, -1.f, 1.f);
        peak_ = std::max(peak_, std::abs(x));
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

}  // namespace wc
