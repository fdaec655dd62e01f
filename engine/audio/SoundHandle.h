#pragma once
#include <string>

namespace wc {

class Transform;

// What Audio::play returns: a way to ask about and end that one sound. An empty handle
// (nothing was started) answers false and ignores calls; so does one whose sound ended.
class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(int voice, std::string group) : voice_(voice), group_(std::move(group)) {}

    bool valid() const { return voice_ != 0; }
    explicit operator bool() const { return valid(); }
    const std::string& group() const { return group_; }

    // Still sounding (or waiting out its start delay).
    bool isPlaying() const;
    // Still sounding and following `t`.
    bool isPlayingFrom(const Transform* t) const;
    void stop() const;
    void fadeOut(float seconds) const;

private:
    int voice_ = 0;
    std::string group_;
};

}  // namespace wc
