#pragma once
#include "engine/physics/Joint.h"

namespace wc {

// Holds the two bodies in the pose they had when joined.
class FixedJoint final : public Joint {
public:
    static void registerType();

protected:
    void buildRows(JointRows& rows) override;
    bool locksRotation() const override { return true; }
};

}  // namespace wc
