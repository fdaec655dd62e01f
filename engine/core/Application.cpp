/*
 * Carries pause, quit and link requests to the rest of the game. Pausing and quitting act only
 * when their flag changes: component hooks run first and flush hooks after, so whatever a
 * component stores in its hook is still written out.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"

namespace wc {

namespace {
std::vector<std::function<void()>>& flushers() {
    static std::vector<std::function<void()>> f;
    return f;
}
// The hooks queue their files; the writer has them all on disk before this returns.
void flushAll() {
    for (auto& f : flushers()) f();
    FileWriter::wait();
}
}  // namespace

void Application::addFlushHook(std::function<void()> fn) { flushers().push_back(std::move(fn)); }

void Application::pause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::forEachLiveComponent([paused](Component* c) {
        if (c->isActiveAndEnabled()) c->onPause(paused);
    });
    // Resuming flushes nothing; only going into pause does.
    if (paused) flushAll();
}

void Application::quit() {
    if (quit_) return;
    // Set before the hooks run, so a component that calls quit from onQuit returns at once instead
    // of starting a second round.
    quit_ = true;
    Engine::forEachLiveComponent([](Component* c) { c->onQuit(); });
    flushAll();
}

void Application::openURL(const std::string& url) {
    // Recorded ahead of the checks, so openedURLs also lists addresses that are refused or never
    // opened.
    opened_.push_back(url);
    Log::info("open URL: " + url);
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        Log::warn("open URL: only http(s) addresses are opened");
        return;
    }
    if (!opener_) return;
    // Only characters of a URL reach the opener, so the address cannot break out of
    // its argument.
    for (char c : url) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || std::string("-._~:/?#[]@!$&()*+,;=%").find(c) != std::string::npos;
        if (!ok || c == '\'') {
            Log::warn("open URL: refused, unexpected character in address");
            return;
        }
    }
    // The trailing & puts the opener in the background, so the game does not wait for it.
    std::string cmd = "xdg-open '" + url + "' >/dev/null 2>&1 &";
    if (std::system(cmd.c_str()) != 0) Log::warn("open URL: the system opener failed");
}

void Application::reset() {
    paused_ = quit_ = false;
    opened_.clear();
    reach_ = Reachability::ViaLocalArea;
    targetFps_ = 60;
}

}  // namespace wc
