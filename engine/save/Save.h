#pragma once

namespace wc {

// The preference store and the save file: flush on pause and quit, run resets, and the
// "saves" section of dumps. Idempotent.
void installSave();

}  // namespace wc
