#pragma once
#include "engine/services/Services.h"

namespace wc {

// Builds the stand-in services with `o` (reading content/services.json), registers the
// system that delivers their notifications at each frame's start, the one that draws
// their screens and takes the pointer on them, the flush of buffered analytics on pause
// and quit, the run reset and the dump section. Safe to call again with new options.
void installServices(const ServicesOptions& o = {});

}  // namespace wc
