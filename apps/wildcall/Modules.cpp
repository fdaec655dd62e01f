#include "Modules.h"

#include "engine/save/Save.h"
#include "engine/spline/SplineModule.h"
#include "engine/tween/TweenModule.h"

// One line per engine module and the game: each install is idempotent.
namespace wc::app {
void installModules(bool headless) {
    (void)headless;
    installSave();
    installTween();
    installSpline();
}
}  // namespace wc::app
