#pragma once
#include "engine/core/Component.h"

namespace wc {

// Settings for the interface below an object: its alpha multiplies every graphic below
// it, and it can make the selectables below it non-interactable and the graphics below
// it transparent to touches. Groups combine down the hierarchy until one ignores its
// parent groups. Only enabled groups count.
class CanvasGroup final : public Component {
public:
    static void registerType();

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined effect of groups at one point of the hierarchy.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // `e` (what holds above this group's object) combined with this group.
    void combine(Effect& e) const;
    // What the groups on `go` and above it make of it.
    static Effect effectOn(const GameObject* go);

    void onCreate() override;
    void onDestroy() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace wc
