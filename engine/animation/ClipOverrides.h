#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace wc {

// Clips of a controller swapped for others on one animator, leaving the states and
// transitions as they are (a limping walk in place of the walk).
class ClipOverrides {
public:
    // `original` may be a controller clip or a clip that already replaces one.
    void set(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement);
    void clear() { pairs_.clear(); }
    const std::shared_ptr<AnimationClip>& resolve(const std::shared_ptr<AnimationClip>& clip) const;
    std::vector<std::shared_ptr<AnimationClip>> replacements() const;

private:
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> pairs_;
};

}  // namespace wc
