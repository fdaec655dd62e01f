#include "Modules.h"

#include <malloc.h>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/haptics/HapticsModule.h"
#include "engine/input/InputModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/render/RenderModule.h"
#include "engine/save/Save.h"
#include "engine/services/ServicesModule.h"
#include "engine/spline/SplineModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"
#include "game/GameInstall.h"

// One line per engine module and the game: each install is idempotent.
namespace wc::app {
void installModules(bool headless) {
    (void)headless;
    // One heap for every thread: the loading workers' own arenas each kept a few MB of
    // freed pages resident after the load (about 3 MB of the windowed peak).
    mallopt(M_ARENA_MAX, 1);
    // Blocks of a quarter megabyte and more (decoded and generated pictures, their upload
    // copies, the driver's compile buffers) get pages of their own, handed back when freed.
    // Left to itself the heap raises this bound to the largest block freed so far, and the
    // load's short-lived copies then stay resident in holes of the heap (about 2 MB).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    installSave();
    installTween();
    installSpline();
    installPlatform();
    installInput();
    installRender();
    installParticles();
    installUI();
    installAnimation();
    installPhysics();
    installPuppet();
    installAudio(headless);
    Audio::renderAhead();
    installHaptics();
    installServices();
    game::installGame();
}
}  // namespace wc::app
