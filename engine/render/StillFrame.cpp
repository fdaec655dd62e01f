#include "engine/render/StillFrame.h"

#include <cstring>

#include "engine/core/ByteHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace wc {

namespace {

void addMaterial(ByteHash& h, const Material* m, bool& moving) {
    h.add(m);
    if (!m) return;
    const Shader* s = m->shader().get();
    h.add(s);
    h.add(m->renderQueue());
    h.add(m->properties().stamp());
    // A shader reading the time moves every frame (wind in leaves and grass).
    if (s && s->engineLocations().time >= 0) moving = true;
}

bool inputActive() {
    if (Input::touchCount() > 0 || Input::pointerDown() || Input::pointerHeld() || Input::pointerUp()) return true;
    for (int k = 0; k < int(KeyCode::Count); ++k)
        if (Input::key(KeyCode(k)) || Input::keyDown(KeyCode(k)) || Input::keyUp(KeyCode(k))) return true;
    return false;
}
}  // namespace

uint64_t StillFrame::signature(const RenderSurface& surface, bool& moving) {
    ByteHash h;
    h.add(&surface);
    h.add(surface.width());
    h.add(surface.height());
    h.add(Gpu::generation());
    h.add(Renderer::activeStamp());
    for (const Renderer* r : Renderer::active()) {
        h.add(r);
        h.add(r->isActiveAndEnabled());
        h.add(r->gameObject()->layer());
        h.add(r->poseStamp());
        h.add(r->castShadows);
        h.add(r->receiveShadows);
        h.add(r->sortingOrder);
        const Mesh* mesh = r->drawMesh();
        h.add(mesh);
        if (mesh) h.add(mesh->version());
        h.add(r->hasPropertyBlock() ? r->propertyBlock().stamp() : 0u);
        for (const auto& m : r->sharedMaterialRefs) addMaterial(h, m.get(), moving);
    }
    for (const Camera* c : Camera::allCameras()) {
        h.add(c);
        h.add(c->worldToCameraMatrix());
        h.add(c->projectionMatrix());
        h.add(c->pixelRect());
        h.add(c->clearFlags);
        h.add(c->backgroundColor);
        h.add(c->cullingMask);
        h.add(c->targetTexture().get());
    }
    for (const Light* l : Light::active()) {
        h.add(l);
        h.add(l->isActiveAndEnabled());
        h.add(l->transform()->version());
        h.add(l->color);
        h.add(l->intensity);
        h.add(l->shadows);
    }
    addMaterial(h, RenderSettings::skybox.get(), moving);
    h.add(RenderSettings::ambientSkyColor);
    h.add(RenderSettings::ambientEquatorColor);
    h.add(RenderSettings::ambientGroundColor);
    h.add(RenderSettings::fog);
    h.add(RenderSettings::fogColor);
    h.add(RenderSettings::fogMode);
    h.add(RenderSettings::fogStartDistance);
    h.add(RenderSettings::fogEndDistance);
    h.add(RenderSettings::fogDensity);
    h.add(RenderSettings::shadowDistance);
    h.add(RenderSettings::shadowResolution);
    h.add(RenderSettings::shadowStrength);
    h.add(RenderSettings::softShadowReach);
    const std::vector<Vertex2D>& v = Batch2D::vertices();
    h.add(v.size());
    if (!v.empty()) h.bytes(v.data(), v.size() * sizeof(Vertex2D));
    for (const Batch2DCommand& c : Batch2D::commands()) {
        h.add(c.order);
        h.add(c.texture.get());
        h.add(c.clip.has_value());
        if (c.clip) h.add(*c.clip);
        h.add(c.firstVertex);
        h.add(c.vertexCount);
    }
    if (RenderPipeline::passesBusy() || inputActive()) moving = true;
    return h.h;
}

bool StillFrame::changed(const RenderSurface& surface) {
    bool moving = false;
    current_ = signature(surface, moving);
    return moving || !haveLast_ || current_ != last_;
}

void StillFrame::drawn() {
    last_ = current_;
    haveLast_ = true;
}

void StillFrame::reset() {
    last_ = current_ = 0;
    haveLast_ = false;
}

}  // namespace wc
