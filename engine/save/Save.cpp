/*
 * Registers both stores' hooks and a dump section that takes its snapshot when run.
 */
#include "engine/save/Save.h"

#include "engine/core/Dump.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"

namespace wc {

void installSave() {
    Prefs::install();
    SaveFile::install();
    Dump::addSection("saves", [] { return Prefs::snapshot(); });
}

}  // namespace wc
