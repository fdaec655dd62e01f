#pragma once
#include <functional>
#include <string>
#include <vector>

namespace wc {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

// Process-level facts and requests: pause, quit, screen, links, identity.
class Application {
public:
    static void pause(bool paused);  // onPause hooks on every live component; flushes prefs
    static bool isPaused() { return paused_; }
    static void quit();              // onQuit hooks, prefs flushed, main loop ends
    static bool quitRequested() { return quit_; }

    // Logged; on desktop only http(s) addresses go to the system opener, and only when
    // opening is enabled (never in headless runs or tests).
    static void openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs() { return opened_; }
    static void setSystemOpenerEnabled(bool on) { opener_ = on; }

    static Reachability internetReachability() { return reach_; }
    static void setInternetReachability(Reachability r) { reach_ = r; }

    static const std::string& identifier() { return identifier_; }
    static void setIdentifier(const std::string& id) { identifier_ = id; }
    static const std::string& version() { return version_; }
    static void setVersion(const std::string& v) { version_ = v; }

    static int targetFrameRate() { return targetFps_; }
    static void setTargetFrameRate(int fps) { targetFps_ = fps; }

    static int screenWidth() { return width_; }
    static int screenHeight() { return height_; }
    static float screenDpi() { return dpi_; }
    static void setScreen(int w, int h, float dpi) {
        width_ = w;
        height_ = h;
        dpi_ = dpi;
    }

    // A hint that now is a good moment to free memory; nothing to do here.
    static void collectMemory() {}

    static void reset();
    // Called on pause and quit (the preference store flushes itself here); the files the
    // hooks queue are written before pause or quit returns.
    static void addFlushHook(std::function<void()> fn);

private:
    static inline bool paused_ = false, quit_ = false, opener_ = false;
    static inline std::vector<std::string> opened_;
    static inline Reachability reach_ = Reachability::ViaLocalArea;
    static inline std::string identifier_ = "com.wildcall.game";
    static inline std::string version_ = "1.0";
    static inline int targetFps_ = 60;
    static inline int width_ = 720, height_ = 1280;
    static inline float dpi_ = 320;
};

}  // namespace wc
