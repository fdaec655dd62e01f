#pragma once
#include "Options.h"

namespace wc::app {

// Boots the engine (and the game, when linked), runs the frames, writes the dump.
// Returns the process exit code.
int run(const Options& o);

}  // namespace wc::app
