#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace wc::test {

// Every test starts a clean run: no scenes, time at zero, a fresh data folder, and the
// log captured so a test can check what was reported.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1, float dt = 1.f / 60.f) { Engine::runFrames(frames, dt); }
    // Log lines at warning level or above since the test began.
    const std::vector<std::string>& problems() const { return problems_; }
    int countProblems(const std::string& containing) const;
    const std::string& dataDir() const { return dataDir_; }
    static std::string contentDir();

private:
    std::vector<std::string> problems_;
    std::string dataDir_;
};

}  // namespace wc::test
