#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/Pose.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace wc {

// The simple player: a list of clips played one at a time by name on this object and
// the objects below it (a lever's pull, a bridge coming down). A clip that does not
// loop stops at its end and keeps its last pose. Runs in the animation phase.
class Animation final : public Component {
public:
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;  // the first clip, whenever enabled while stopped

    // The first clip; false when there is none.
    bool play();
    // From the start; false (and one warning) when no clip has that name.
    bool play(const std::string& clipName);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(const std::string& clipName) const;
    // "" when there is no clip.
    std::string firstClipName() const;
    bool hasClip(const std::string& clipName) const;
    // Seconds into the playing clip.
    double time() const { return time_; }
    // Advances by `dt` now (the animation phase calls this with the frame's delta).
    void update(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    static void registerType();

private:
    std::shared_ptr<AnimationClip> find(const std::string& clipName) const;
    std::shared_ptr<AnimationClip> playing_;
    double time_ = 0;
    PoseBinding binding_;
    Pose pose_;
    ClipEvents events_;
};

}  // namespace wc
