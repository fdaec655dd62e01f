/*
 * Runs once through a fixed list of splash object names, looking each up in the scene and changing
 * its layer and material.
 */
#include "game/util/BatchingConfigurator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace game {

void BatchingConfigurator::onCreate() {
    int layer = wc::Layers::nameToLayer("NO_HIT_PHYS2D");
    if (layer < 0) wc::Log::warn("BatchingConfigurator: no layer \"NO_HIT_PHYS2D\"; splash layers left as they are");
    for (const char* name : {"SplashBase1", "SplashLiquidBase1", "SplashColorLiquidBase"}) {
        wc::GameObject* go = wc::GameObject::find(name);
        // An absent splash object is skipped without a warning.
        if (!go) continue;
        // Done before the renderer check, so an object without a renderer still changes layer.
        if (layer >= 0) go->setLayer(layer);
        auto* renderer = go->getComponent<wc::Renderer>();
        if (!renderer) {
            wc::Log::warn(std::string("BatchingConfigurator: \"") + name + "\" has no renderer");
            continue;
        }
        renderer->setSharedMaterial(splashesMaterial.shared());
    }
}

}  // namespace game
