#pragma once
#include <string>

#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// EngineTest with the fake component registered and a scratch content folder (under
// the test's data folder) for scenes, templates and build lists written by the test.
class CoreTest : public EngineTest {
protected:
    void SetUp() override;
    // Writes `text` to content/<relPath>; returns the absolute path.
    std::string writeContent(const std::string& relPath, const std::string& text);
    // A Recorder with `label` on a new object.
    Recorder* recorded(const std::string& label, GameObject* parent = nullptr);
    using Hooks = std::vector<std::string>;
};

}  // namespace wc::test
