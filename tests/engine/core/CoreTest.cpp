/*
 * Prepares the state the core tests share: Recorder is registered, its static journal emptied and
 * Assets pointed at a scratch folder, into which test content is then written.
 */
#include "tests/engine/core/CoreTest.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"

namespace wc::test {

void CoreTest::SetUp() {
    EngineTest::SetUp();
    Recorder::registerType();
    Recorder::journal.clear();
    Assets::setContentDir(dataDir() + "/content");
}

std::string CoreTest::writeContent(const std::string& relPath, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dataDir()) / "content" / relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
}

Recorder* CoreTest::recorded(const std::string& label, GameObject* parent) {
    GameObject* go = GameObject::create(label);
    if (parent) go->setParent(parent, false);
    auto r = std::make_unique<Recorder>();
    // Must come before the component is added, since adding it to an active object runs hooks that
    // log under this label.
    r->label = label;
    return static_cast<Recorder*>(go->addComponent(std::move(r)));
}

}  // namespace wc::test
