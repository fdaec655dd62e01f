#pragma once
#include <limits>

#include "engine/core/Component.h"

namespace game {

// A stored snapshot of the engine's time settings and of the 2D physics solver's
// settings, written back to the engine when its scene is created, before its first frame. Integers at -1 and
// numbers at NaN mark a value that was never captured; those are left alone.
class AddonConfig : public wc::Component {
public:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

    float fixedTimestep = kUnset;
    float maximumAllowedTimestep = kUnset;
    float timeScale = kUnset;
    int velocityIteration = -1;
    int positionIteration = -1;
    float velocityThreshold = kUnset;
    float maxLinearCorrection = kUnset;
    float maxAngularCorrection = kUnset;
    float maxTranslationSpeed = kUnset;
    float maxRotationSpeed = kUnset;
    float baumgarteScale = kUnset;
    float baumgarteTimeOfImpactScale = kUnset;
    float timeToSleep = kUnset;
    float linearSleepTolerance = kUnset;
    float angularSleepTolerance = kUnset;
    float defaultContactOffset = kUnset;
    bool useMultithreading = false;
    bool inited = false;

    // Writes every captured time setting to the engine. The engine runs no 2D physics,
    // so the solver values are only kept with the scene.
    void apply() const;

    void onCreate() override;
};

}  // namespace game
