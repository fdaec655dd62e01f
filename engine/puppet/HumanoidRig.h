#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/puppet/RagdollBone.h"

namespace wc {

// A humanoid rig for tests and content: bone objects with the standard names below
// its object, feet at its origin, facing +z, `height` metres tall. As a component it
// builds the bones when created unless a "Hips" already exists below the object, so
// put it before a Puppet on the same object.
class HumanoidRig final : public Component {
public:
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }

    // Builds the bones under `root`; returns them by RagdollBone.
    static std::array<Transform*, kRagdollBoneCount> build(GameObject* root, float height = 1.8f);

    void onCreate() override;
    static void registerType();

private:
    float height_ = 1.8f;
};

}  // namespace wc
