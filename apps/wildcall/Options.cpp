/*
 * Turns the command line into an Options value in two stages. CLI11 matches the flags, checks
 * files and fixed word sets, and writes the text options straight into the struct, while numbers,
 * lists and sizes land in local strings. Those strings are then checked through strictNumber and
 * converted only if the option was given, so an absent one keeps its default from Options. A
 * refused argument prints its reason to stderr, sets exitCode to 2 and yields nullopt; success
 * leaves exitCode untouched.
 */
#include "Options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace wc::app {
namespace {

// Plain decimal digits only: no sign, spaces, hex, exponent or empty text.
bool strictNumber(const std::string& s, unsigned long long max, unsigned long long& out) {
    // The digit check comes first because strtoull itself would skip leading spaces and accept a
    // minus sign.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull reports overflow through errno and never clears it, so a stale value would refuse a
    // good number. 99999999999999999999 has 20 digits, passes the test above and is refused here
    // with ERANGE.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out <= max;
}

// CLI11 takes the returned string as the error message, so an empty one means the value is
// accepted.
const CLI::Validator kNotEmpty(
    [](std::string& s) { return s.empty() ? std::string("an empty value is not allowed") : std::string(); }, "TEXT",
    "not empty");

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"wildcall: call animals, clear the zones"};
    std::string size, frames, seed, shotFrames;
    // "--headless=3" and the like are refused: the flag takes no value.
    cli.add_flag("--headless", o.headless, "Run without a window")->disable_flag_override();
    cli.add_option("--frames", frames, "Number of frames to run, then quit");
    cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and the analytics log")->check(kNotEmpty);
    cli.add_option("--input", o.inputFile, "JSON list of timed pointer events")->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dumpFile, "Write a JSON state dump here at the end")->check(kNotEmpty);
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the last (or given) frames")->check(kNotEmpty);
    cli.add_option("--screenshot-frames", shotFrames, "Frames to capture, comma separated");
    cli.add_option("--size", size, "Window size WxH");
    cli.add_option("--scene", o.scene, "Run this scene file instead of the boot scene")->check(kNotEmpty);
    cli.add_option("--ads", o.ads, "Advertisement stand-in behaviour")->check(CLI::IsMember({"ok", "fail"}));
    std::string level;
    cli.add_option("--level", level, "Start the run at this level (from 1)");
    cli.add_option("--consent", o.consent, "Answer the consent question (yes or no)")->check(CLI::IsMember({"yes", "no"}));
    try {
        // CallForHelp derives from ParseError, so its handler has to stay first or --help would
        // end as an error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "wildcall: %s\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    auto bad = [&](const char* msg) {
        std::fprintf(stderr, "wildcall: %s\n", msg);
        exitCode = 2;
        return std::nullopt;
    };
    unsigned long long n = 0;
    if (cli.count("--frames")) {
        if (!strictNumber(frames, INT_MAX, n)) return bad("--frames wants a whole number of frames, e.g. 120");
        o.frames = int(n);
    }
    if (cli.count("--level")) {
        if (!strictNumber(level, INT_MAX, n) || n < 1) return bad("--level wants a level number from 1");
        o.level = int(n);
    }
    if (cli.count("--seed")) {
        if (!strictNumber(seed, UINT_MAX, n)) return bad("--seed wants a whole number from 0 to 4294967295");
        o.seed = unsigned(n);
    }
    if (cli.count("--screenshot-frames")) {
        size_t start = 0;
        // "10,20" gives "10" with start 0 and comma 2, then "20" from start 3, where no comma is
        // left and the loop ends. A doubled or trailing comma yields an empty part, which
        // strictNumber refuses.
        while (true) {
            size_t comma = shotFrames.find(',', start);
            std::string part = shotFrames.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!strictNumber(part, INT_MAX, n) || n < 1) return bad("--screenshot-frames are frame numbers from 1, e.g. 10,20");
            o.screenshotFrames.push_back(int(n));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (!o.screenshotFrames.empty() && o.screenshotFile.empty()) return bad("--screenshot-frames needs --screenshot FILE");
    if (cli.count("--size")) {
        size_t x = size.find('x');
        unsigned long long w = 0, h = 0;
        // The npos test must come first, since the substr calls rely on x being a real position.
        // "720x1280x2" splits at the first x and fails on "1280x2"; each side must lie within 16
        // to 8192.
        if (x == std::string::npos || !strictNumber(size.substr(0, x), 8192, w) ||
            !strictNumber(size.substr(x + 1), 8192, h) || w < 16 || h < 16)
            return bad("--size wants WxH, e.g. 720x1280");
        o.width = int(w);
        o.height = int(h);
    }
    return o;
}

}  // namespace wc::app
