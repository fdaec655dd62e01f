#include "Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

namespace wc::app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"wildcall: call animals, clear the zones"};
    std::string size;
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", o.frames, "Number of frames to run, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and the analytics log");
    cli.add_option("--input", o.inputFile, "JSON list of timed pointer events")->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dumpFile, "Write a JSON state dump here at the end");
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last (or given) frames");
    cli.add_option("--screenshot-frames", o.screenshotFrames, "Frames to capture, comma separated")->delimiter(',');
    cli.add_option("--size", size, "Window size WxH");
    cli.add_option("--scene", o.scene, "Run this scene file instead of the boot scene");
    cli.add_option("--ads", o.ads, "Advertisement stand-in behaviour")->check(CLI::IsMember({"ok", "fail"}));
    cli.add_option("--level", o.level, "Start the run at this level (from 1)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--consent", o.consent, "Answer the consent question (yes or no)")->check(CLI::IsMember({"yes", "no"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "wildcall: %s\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    for (int f : o.screenshotFrames)
        if (f < 1) {
            std::fprintf(stderr, "wildcall: --screenshot-frames are frame numbers from 1\n");
            exitCode = 2;
            return std::nullopt;
        }
    if (!o.screenshotFrames.empty() && o.screenshotFile.empty()) {
        std::fprintf(stderr, "wildcall: --screenshot-frames needs --screenshot FILE\n");
        exitCode = 2;
        return std::nullopt;
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        char extra = 0;
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "wildcall: --size wants WxH, e.g. 720x1280\n");
            exitCode = 2;
            return std::nullopt;
        }
        o.width = w;
        o.height = h;
    }
    return o;
}

}  // namespace wc::app
