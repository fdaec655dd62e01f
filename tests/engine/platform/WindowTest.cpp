#include <cstdlib>
#include <string>

#include "engine/platform/Window.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class WindowTest : public test::EngineTest {};

// Without a display no window opens (rather than one drawing nowhere at full speed).
TEST_F(WindowTest, NoDisplayGivesNoWindowAndOneLine) {
    const char* keys[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(keys[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
        unsetenv(keys[i]);
    }
    EXPECT_FALSE(Window::open("test", 64, 64));
    EXPECT_EQ(countProblems("no display"), 1);
    for (int i = 0; i < 3; ++i)
        if (had[i]) setenv(keys[i], saved[i].c_str(), 1);
}

}  // namespace
}  // namespace wc
