#pragma once
#include <string>
#include <vector>

namespace wc {

class RenderSurface;

// PNG captures of chosen frames (counted as Time::frameCount, from 1). One frame writes
// `file` itself; several write "<stem>-<frame><ext>" beside it.
class Screenshot {
public:
    static void request(const std::string& file, std::vector<int> frames);
    static void clear();
    static bool wantsFrame(int frame);
    static bool hasPending();
    static std::string fileForFrame(int frame);
    // Writes the frame if it was asked for; called by the render system after drawing.
    static void afterRender(const RenderSurface& surface, int frame);
    // The surface's current pixels as a PNG; false (and a log line) when it cannot write.
    static bool save(const RenderSurface& surface, const std::string& file);
    static int written() { return written_; }

private:
    static inline std::string file_;
    static inline std::vector<int> frames_;
    static inline int written_ = 0;
};

}  // namespace wc
