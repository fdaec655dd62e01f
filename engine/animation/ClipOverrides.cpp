/*
 * Keeps a list of clip pairs, searched in order, that maps an original clip to its replacement.
 */
#include "engine/animation/ClipOverrides.h"

namespace wc {

void ClipOverrides::set(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement) {
    if (!original) return;
    // Matching the replacement too edits the existing pair: after A to B, setting B to C leaves A
    // to C.
    for (auto& [from, to] : pairs_)
        if (from == original || to == original) {
            to = std::move(replacement);
            return;
        }
    pairs_.emplace_back(original, std::move(replacement));
}

const std::shared_ptr<AnimationClip>& ClipOverrides::resolve(const std::shared_ptr<AnimationClip>& clip) const {
    // A pair with a null replacement counts as no override. The result may then refer to the
    // argument itself, so it must not outlive it.
    for (auto& [from, to] : pairs_)
        if (from == clip && to) return to;
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> ClipOverrides::replacements() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& p : pairs_)
        if (p.second) out.push_back(p.second);
    return out;
}

}  // namespace wc
