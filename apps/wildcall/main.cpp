/*
 * Parses the arguments, then runs the engine and returns its exit code.
 */
#include <cstdio>

#include "Options.h"
#include "Runner.h"

int main(int argc, char** argv) {
    int code = 0;
    auto opts = wc::app::parseOptions(argc, argv, code);
    if (!opts) return code;
    return wc::app::run(*opts);
}
