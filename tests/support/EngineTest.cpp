/*
 * Gives each test its own data folder and a fresh engine run, and collects warnings and errors
 * from the log until the test ends.
 */
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <unistd.h>

namespace wc::test {

std::string EngineTest::contentDir() { return std::string(WILDCALL_SOURCE_DIR) + "/content"; }

void EngineTest::SetUp() {
    static int counter = 0;
    auto base = std::filesystem::temp_directory_path() / ("wildcall-test-" + std::to_string(::getpid()));
    // The process id keeps parallel test processes apart, and the counter separates the tests
    // within one process.
    dataDir_ = (base / std::to_string(counter++)).string();
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    EngineConfig cfg;
    cfg.contentDir = contentDir();
    cfg.dataDir = dataDir_;
    cfg.headless = true;
    // Set before Engine::init so that problems during start-up are recorded too.
    Log::setSink([this](LogLevel l, const std::string& m) {
        if (l >= LogLevel::Warning) problems_.push_back(m);
    });
    Engine::init(cfg);
    Engine::resetRun();
}

void EngineTest::TearDown() {
    Engine::resetRun();
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    Log::setSink(nullptr);
    std::filesystem::remove_all(dataDir_);
}

int EngineTest::countProblems(const std::string& s) const {
    int n = 0;
    for (auto& p : problems_) n += p.find(s) != std::string::npos;
    return n;
}

}  // namespace wc::test
