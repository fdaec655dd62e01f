#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Types.h"

namespace wc {

class Camera;
class Material;
class Mesh;
class PropertySet;
class RenderSurface;

// What one camera sees while it draws.
struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.f}, proj{1.f};
    Vec3 position{0};
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;
};

// Draws a frame: cameras with a target texture first, then the screen's cameras by depth
// (each clears as its flags say, draws opaque renderers near to far, the skybox behind
// them, then transparent ones back to front, then the extra passes), then the 2D batch
// over everything. Renderers merged into a StaticBatch are drawn by it.
class RenderPipeline {
public:
    // The frame left by RenderSurface::submit is shown after the shadow pass, before the
    // first draw into a surface: the shadow map is made while the rasteriser finishes it.
    // Without `ownShadow` the frame may read the shadow map the frame before drew (see
    // shadowBehind).
    static void renderFrame(RenderSurface& surface, bool ownShadow = true);
    // Whether the last frame drawn read the map of the frame before, so its moving
    // casters' shadows show where they were a frame earlier. The software driver lets a
    // draw read a map only once the map is drawn, and waits for all queued work (the last
    // frame's picture) to get there; the map of the frame before is drawn by then.
    static bool shadowBehind();

    using Pass = std::function<void(const CameraView&)>;
    // Extra draws for every camera after its renderers (particles draw here). Once per name.
    // `busy` tells whether the pass has something to draw now (a still screen is not kept
    // while one has).
    static void addPass(const std::string& name, Pass pass, std::function<bool()> busy = {});
    static bool passesBusy();
    // One mesh inside a pass, with optional per-draw values over the material's.
    static void drawMesh(const Mesh& mesh, const Mat4& model, const Material& material, const PropertySet* block = nullptr);

    static int drawCallsLastFrame();
    static int trianglesLastFrame();
    // Scene draws of the last frame that read the shadow map (the others are lit all over:
    // no caster reaches them, or they lie outside the shadow's box or take none).
    static int shadowedDrawsLastFrame();
    // Frames drawn since the process started (a kept still screen draws none).
    static int framesDrawn();
    // Makes, into a small corner of `surface` (or a small target of its own), the draws of
    // this frame that were never made before (at least `minNew`, then more while under
    // `budgetMs`): their programs' code for that state and that surface's formats is
    // built and their textures uploaded, so the first frame that shows them does not
    // stall. The surface's picture is not shown until a whole frame is drawn over it.
    // True when none is left.
    static bool prepareNewDraws(int minNew, float budgetMs, const RenderSurface* surface = nullptr);
    // One small draw now: the driver's own start-up at the first draw of a context is
    // paid at load, not in the first frame.
    static void warmUp();
};

}  // namespace wc
