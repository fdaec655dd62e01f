#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// Gives the scene's splash objects one shared material and the no-hit layer at creation,
// so they draw together.
class BatchingConfigurator : public wc::Component {
public:
    wc::AssetRef<wc::Material> splashesMaterial;

    void onCreate() override;
};

}  // namespace game
