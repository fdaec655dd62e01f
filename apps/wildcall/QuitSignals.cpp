#include "QuitSignals.h"

#include <signal.h>

namespace wc::app {
namespace {
volatile sig_atomic_t gRequested = 0;

void onSignal(int) { gRequested = 1; }
}  // namespace

void QuitSignals::install() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // the second signal gets the default action
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool QuitSignals::requested() { return gRequested != 0; }

}  // namespace wc::app
