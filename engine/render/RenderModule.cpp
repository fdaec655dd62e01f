#include "engine/render/RenderModule.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Body.h"
#include "engine/render/BodyDescription.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Gpu.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StillFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"

namespace wc {

namespace {
std::unique_ptr<OffscreenSurface> gOffscreen;

void registerTypes() {
    TypeRegistry::enumeration<ClearFlags>(
        {{"Skybox", ClearFlags::Skybox}, {"SolidColor", ClearFlags::SolidColor}, {"Depth", ClearFlags::Depth}, {"Nothing", ClearFlags::Nothing}});
    TypeRegistry::enumeration<FogMode>(
        {{"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential}, {"ExponentialSquared", FogMode::ExponentialSquared}});
    TypeRegistry::enumeration<LightShadows>({{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    TypeRegistry::enumeration<TextAlign>({{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});

    TypeRegistry::add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
    TypeRegistry::add<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::mesh);
    TypeRegistry::add<Renderer>("Renderer")
        .field("materials", &Renderer::sharedMaterialRefs)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows)
        .field("sortingOrder", &Renderer::sortingOrder);
    TypeRegistry::add<MeshRenderer>("MeshRenderer").base<Renderer>();
    TypeRegistry::add<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .base<Renderer>()
        .field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone);
    Body::registerType();
    TypeRegistry::add<StaticBatch>("StaticBatch")
        .field("chunkSize", &StaticBatch::chunkSize)
        .field("cellVertices", &StaticBatch::cellVertices)
        .field("still", &StaticBatch::stillTypes);
    TypeRegistry::add<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows);
    TypeRegistry::add<SceneRenderSettings>("SceneRenderSettings")
        .field("skybox", &SceneRenderSettings::skybox)
        .field("ambientSkyColor", &SceneRenderSettings::ambientSkyColor)
        .field("ambientEquatorColor", &SceneRenderSettings::ambientEquatorColor)
        .field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor)
        .field("fog", &SceneRenderSettings::fog)
        .field("fogColor", &SceneRenderSettings::fogColor)
        .field("fogMode", &SceneRenderSettings::fogMode)
        .field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .field("fogDensity", &SceneRenderSettings::fogDensity)
        .field("softShadowReach", &SceneRenderSettings::softShadowReach);
    TypeRegistry::add<WorldText>("WorldText")
        .field("text", &WorldText::text)
        .field("font", &WorldText::font)
        .field("characterSize", &WorldText::characterSize)
        .field("color", &WorldText::color)
        .field("alignment", &WorldText::alignment)
        .field("sortingOrder", &WorldText::sortingOrder);
}

// New draws prepared a frame while a scene comes in: the driver's code for each new
// program state costs up to 20 milliseconds the first time, and a level brings dozens.
// They are made while the frame is younger than this, so the frame that starts a level's
// scripts leaves them to the next ones; one a frame at least, and at least one every
// second frame however long the frames are, so the work always gets done.
constexpr float kPrepareUntilMs = 10;
// While more are left, the screen keeps its last picture, for this many frames at most.
constexpr int kMaxHeldFrames = 12;
// Time a frame may spend linking the programs loaded materials want (at least one).
constexpr float kLinkBudgetMs = 4;
unsigned gJoinedSeen = 0;
int gHeld = 0;
bool gPrepareDue = false;
bool gPrepareSkipped = false;  // the last frame had no time for a new draw
std::chrono::steady_clock::time_point gFrameStart;

// False while a frame is better not shown yet: what came in has draws left to prepare.
bool readyToShow(const RenderSurface& surface, bool screenshot) {
    // Something new may show; a reload's level can bring fewer renderers than it replaces.
    if (Renderer::joinedStamp() != gJoinedSeen) gPrepareDue = true;
    gJoinedSeen = Renderer::joinedStamp();
    if (!gPrepareDue) return true;
    // Prepared draws go into the surface itself: the frame left there is shown first.
    RenderSurface::presentPending();
    float spent = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - gFrameStart).count();
    int minNew = spent < kPrepareUntilMs || gPrepareSkipped ? 1 : 0;
    gPrepareSkipped = minNew == 0;
    bool done = RenderPipeline::prepareNewDraws(minNew, std::max(0.f, kPrepareUntilMs - spent), &surface);
    if (done || screenshot || ++gHeld > kMaxHeldFrames) {
        gPrepareDue = false;
        gHeld = 0;
        return true;
    }
    return false;
}

void renderSystem() {
    RenderSurface* s = RenderSurface::current();
    int frame = Time::frameCount();
    // The programs of materials loaded since (mostly read ahead while the title shows).
    if (s && Gpu::available()) Shader::linkWanted(kLinkBudgetMs);
    bool screenshot = Screenshot::wantsFrame(frame);
    bool draw = surfaceDrawsFrame(frame);
    // A window keeps its last picture while nothing drawn changes; when that picture shows
    // shadows a frame behind, one more frame, reading its own map, puts them in place.
    bool settle = false;
    if (draw && !StillFrame::changed(*s) && !screenshot) {
        settle = RenderPipeline::shadowBehind();
        draw = settle;
    }
    if (draw && !readyToShow(*s, screenshot)) draw = false;
    // The frame drawn last is shown late: this frame's updates, physics, animation and (in
    // renderFrame) its shadow map are made while the rasteriser finishes it.
    if (!draw) RenderSurface::presentPending();
    if (draw) {
        // A screenshot shows the frame exactly as asked, shadows included.
        RenderPipeline::renderFrame(*s, settle || screenshot);
        Screenshot::afterRender(*s, frame);
        s->submit(frame);
        StillFrame::drawn();
    }
    Batch2D::clear();
}
}  // namespace

bool surfaceDrawsFrame(int frame) {
    RenderSurface* s = RenderSurface::current();
    // Headless screenshot runs draw only the frames a screenshot wants.
    return s && Gpu::available() && (s != gOffscreen.get() || Screenshot::wantsFrame(frame));
}

void installRender() {
    if (Engine::hasSystem("render")) return;
    registerTypes();
    Texture::registerAssetLoader();
    Mesh::registerAssetLoader();
    Material::registerAssetLoader();
    Font::registerAssetLoader();
    BodyDescription::registerAssetLoader();
    RenderSettings::reset();
    Engine::addSystem(Phase::FrameBegin, -1000, "render.frameStart", [] { gFrameStart = std::chrono::steady_clock::now(); });
    Engine::addSystem(Phase::Render, 1000, "render", renderSystem);
    Engine::addSystem(Phase::FrameEnd, 0, "render.keptBodyMeshes", Body::releaseKept);
    SceneManager::setBuiltAheadHook("render.bodyMeshes", Body::finishAhead);
    Engine::onRunReset("render", [] {
        RenderSurface::presentPending();
        RenderSettings::reset();
        gJoinedSeen = Renderer::joinedStamp();
        gHeld = 0;
        gPrepareDue = false;
        gPrepareSkipped = false;
        StillFrame::reset();
        Batch2D::clear();
        Body::forgetAhead();
        Body::releaseKept();
    });
}

bool startOffscreenRendering(int width, int height) {
    gOffscreen = OffscreenSurface::create(width, height);
    if (!gOffscreen) return false;
    RenderSurface::setCurrent(gOffscreen.get());
    return true;
}

void stopOffscreenRendering() {
    RenderSurface::presentPending();
    if (RenderSurface::current() == gOffscreen.get()) RenderSurface::setCurrent(nullptr);
    gOffscreen.reset();
}

}  // namespace wc
