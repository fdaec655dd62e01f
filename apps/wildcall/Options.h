#pragma once
#include <optional>
#include <string>
#include <vector>

namespace wc::app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until quit
    unsigned seed = 0;
    std::string dataDir;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::vector<int> screenshotFrames;
    int width = 720, height = 1280;
    std::string scene;  // a scene file to run instead of the build list's first scene
    std::string ads = "ok";
    std::string consent;
    int level = 0;  // 0: the level the saves hold
};

// Parses argv; on bad arguments prints one error line and returns nullopt (exit 2).
// `exitCode` is set to 0 for --help.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace wc::app
