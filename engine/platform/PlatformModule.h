#pragma once

namespace wc {

// Registers the platform system (the first thing of every frame: system events, input,
// pause and resume, quit). Idempotent; does nothing without an open window.
void installPlatform();

// Opens the game's window (portrait 720x1280 by default) and makes it the screen the
// render system draws into; the application's screen size follows it. False (and a log
// line) when there is no display.
bool openWindow(int width = 720, int height = 1280);
void closeWindow();

}  // namespace wc
