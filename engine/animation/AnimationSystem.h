#pragma once
#include <vector>

namespace wc {

class Animator;
class Animation;

// The live animators and simple players, advanced once a frame in the animation phase.
class AnimationSystem {
public:
    static void add(Animator* a);
    static void remove(Animator* a);
    static void add(Animation* a);
    static void remove(Animation* a);
    // Every active, enabled one by the frame's game delta, in the order they were created.
    static void step();
    static int animatorCount();

private:
    static inline std::vector<Animator*> animators_;
    static inline std::vector<Animation*> players_;
};

}  // namespace wc
