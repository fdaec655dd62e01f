#pragma once

namespace wc::app {

// SIGINT and SIGTERM ask the main loop to quit, so an interrupted run ends through the
// same quit hooks as closing the window (exit values saved, logs flushed). A second
// signal ends the process at once, for a run that no longer reaches its loop.
class QuitSignals {
public:
    static void install();
    static bool requested();
};

}  // namespace wc::app
