#pragma once

namespace wc {

// Which GL context is current, if any. GPU objects (textures, meshes, shaders) are made
// lazily in the current context and remade when the context changes, so the same assets
// serve a window, an offscreen run and a test that opens several contexts in turn.
class Gpu {
public:
    static bool available() { return generation_ > 0 && current_; }
    // Bumped each time a new context becomes current; 0 before the first.
    static int generation() { return generation_; }
    static void contextCreated() {
        ++generation_;
        current_ = true;
    }
    static void contextLost() { current_ = false; }

private:
    static inline int generation_ = 0;
    static inline bool current_ = false;
};

}  // namespace wc
