/*
 * Runs the life of effect copies. setAt takes an idle copy or clones the template, connects its
 * handler and restarts the particles; the handler later reports back to onPSComplete, which
 * destroys the copy or queues it for reuse.
 */
#include "game/util/VFXManagerVFX.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/util/VFXManagerPSHandler.h"

namespace game {

std::function<void(VFXManagerPSHandler*)> VFXManagerVFX::completion() {
    // Copies live at the scene's root and may outlast the library: they then just go.
    return [weak = weak_from_this()](VFXManagerPSHandler* h) {
        if (auto self = weak.lock()) self->onPSComplete(h);
        else if (h->mainObj) wc::Engine::destroy(h->mainObj.get());
    };
}

void VFXManagerVFX::makeTemplate(wc::GameObject* child, wc::ParticleSystem* ps) {
    vfxBaseObj = child;
    vfxBasePs = ps;
    // Switched off before the handler is attached, since a handler watches only while its object
    // is on.
    child->setActive(false);
    auto* handler = child->addComponent<VFXManagerPSHandler>();
    handler->ps = ps;
    handler->vfxManagerVFX = weak_from_this();
    handler->endCallback = completion();
    vfxManagerPSHandler = handler;
}

wc::GameObject* VFXManagerVFX::takeIdle() {
    while (!pool.empty()) {
        wc::Ref<wc::GameObject> copy = pool.front();
        pool.pop_front();
        // An idle copy may have been destroyed while it waited; its reference then tests false and
        // the next one is tried.
        if (copy) return copy.get();
    }
    return nullptr;
}

wc::GameObject* VFXManagerVFX::setAt(const wc::Vec3& pos, bool usePool) {
    wc::GameObject* copy = usePool ? takeIdle() : nullptr;
    if (!copy) {
        if (!vfxBaseObj) return nullptr;
        copy = wc::instantiate(*vfxBaseObj);
    }
    copy->setActive(true);
    copy->transform()->setPosition(pos);
    auto* handler = copy->getComponentInChildren<VFXManagerPSHandler>(true);
    if (!handler) return copy;
    // Set on each spawn: completion destroys or pools `mainObj`, so it must name this copy. The
    // callback and the weak link are not among the saved fields a clone carries, so they are set
    // here too.
    handler->mainObj = copy;
    handler->endCallback = completion();
    handler->vfxManagerVFX = weak_from_this();
    handler->usePool = usePool;
    if (handler->ps) {
        handler->ps->stop(true, wc::ParticleStopBehavior::StopEmittingAndClear);
        handler->ps->clear(true);
        handler->ps->play(true);
    }
    return copy;
}

void VFXManagerVFX::onPSComplete(VFXManagerPSHandler* handler) {
    if (!handler->usePool) {
        if (handler->mainObj) wc::Engine::destroy(handler->mainObj.get());
        return;
    }
    // Cleared while still on: the "with children" calls only reach active systems.
    if (handler->ps) {
        handler->ps->stop(true, wc::ParticleStopBehavior::StopEmittingAndClear);
        handler->ps->clear(true);
    }
    handler->gameObject()->setActive(false);
    // Joins at the back while takeIdle reads the front, so the copy idle longest is reused first.
    if (handler->mainObj) pool.push_back(handler->mainObj);
}

}  // namespace game
