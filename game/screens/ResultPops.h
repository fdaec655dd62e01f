#pragma once

namespace wc {
class GameObject;
class Object;
}  // namespace wc

namespace game {

// The pop-in and pop-out of the result screens' buttons and panels: from a scale of 0.01
// back to their own in 0.3 s (OutBack), and down to 0.01 in 0.3 s (InBack), hidden at the
// end with their scale restored. A delayed pop belongs to `owner`: it dies with it.
class ResultPops {
public:
    static constexpr float kTime = 0.3f;
    // Nothing when the object is already shown; a delayed pop-in does nothing if it was
    // shown meanwhile.
    static void show(wc::GameObject* go, float delay, const wc::Object* owner);
    static void hide(wc::GameObject* go, float delay, const wc::Object* owner);
};

}  // namespace game
