#pragma once

namespace wc::app {
// Installs every engine module (systems, component types, asset loaders) and the game.
void installModules(bool headless);
}
