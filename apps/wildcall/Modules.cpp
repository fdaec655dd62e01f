#include "Modules.h"

// One line per engine module and the game: each install is idempotent.
namespace wc::app {
void installModules(bool headless) { (void)headless; }
}  // namespace wc::app
