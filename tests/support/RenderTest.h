#pragma once
#include <memory>

#include "engine/core/Application.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// A clean run with rendering installed and a small offscreen target of the screen's size
// (`size_` a side, set before SetUp).
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        Application::setScreen(size_, size_, 320);
        surface_ = OffscreenSurface::create(size_, size_);
        ASSERT_TRUE(surface_);
    }
    void TearDown() override {
        surface_.reset();
        EngineTest::TearDown();
    }
    int size_ = 64;
    std::unique_ptr<OffscreenSurface> surface_;
};

}  // namespace wc::test
