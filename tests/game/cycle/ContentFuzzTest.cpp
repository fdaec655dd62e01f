#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/puppet/PuppetModule.h"
#include "engine/render/RenderModule.h"
#include "engine/services/ServicesModule.h"
#include "game/cycle/GameController.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Seeded mutations of the shipped content and of the saves a short run leaves, each
// loaded headless through boot, the main scene and a level start: none may crash,
// hang, or report more than a few lines.
class ContentFuzzTest : public CycleTest {
protected:
    static constexpr int kCases = 200;
    static constexpr int kMaxLines = 8;
    static constexpr double kMaxCaseSeconds = 10;

    void SetUp() override {
        CycleTest::SetUp();
        // The shipped content needs every module a game run has.
        wc::installRender();
        wc::installAnimation();
        wc::installParticles();
        wc::installPhysics();
        wc::installPuppet();
        wc::installServices({false, true});
        content_ = dataDir() + "/content";
        fs::copy(contentDir(), content_, fs::copy_options::recursive);
        for (auto& e : fs::recursive_directory_iterator(content_))
            if (e.path().extension() == ".json") files_.push_back(e.path().string());
        std::sort(files_.begin(), files_.end());
    }

    // Boot, main scene, interface, a level start, then the quit path that writes saves.
    void play(const std::string& saves) {
        wc::EngineConfig cfg;
        cfg.contentDir = content_;
        cfg.dataDir = saves;
        cfg.headless = true;
        wc::Engine::init(cfg);
        wc::Engine::resetRun();
        wc::Audio::loadBank(content_ + "/sounds.json");
        if (wc::SceneManager::sceneCountInBuildSettings() > 0) wc::SceneManager::loadScene(0);
        step(24);  // the boot scene loads the main scene on its 10th frame
        GameController::StartGame();
        step(4);
        wc::Application::quit();
    }

    std::string linesFrom(size_t first) const {
        std::string out;
        for (size_t i = first; i < problems().size() && i < first + 12; ++i) out += "\n  " + problems()[i];
        return out;
    }
    static std::string readText(const std::string& file) { return wc::AtomicFile::read(file).value_or(""); }

    std::string content_;
    std::vector<std::string> files_;
};

// One of: a changed, inserted or deleted byte, a cut, a copied stretch, or (on text that
// parses) one value replaced by a hostile one.
std::string mutate(const std::string& text, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    std::string s = text;
    switch (rng() % 6) {
        case 0:
            if (!s.empty()) s[pick(s.size())] = char(rng() & 0xFF);
            return s;
        case 1: return s.insert(pick(s.size() + 1), 1, char(rng() & 0xFF));
        case 2: {
            size_t at = pick(s.size());
            return s.erase(at, pick(64) + 1);
        }
        case 3: return s.substr(0, pick(s.size()));
        case 4: {
            size_t at = pick(s.size()), len = pick(200);
            return s.insert(pick(s.size() + 1), s.substr(at, len));
        }
        default: break;
    }
    json j = json::parse(s, nullptr, false, true);
    if (j.is_discarded()) return s + "}";
    std::vector<json*> nodes;
    std::vector<json*> todo{&j};
    while (!todo.empty()) {
        json* n = todo.back();
        todo.pop_back();
        nodes.push_back(n);
        if (n->is_structured())
            for (auto& c : *n) todo.push_back(&c);
    }
    static const json hostile[] = {1e30, -1e30, 3000000000ll, -5, 0, 1e-300, "x", "", nullptr, true,
                                   json::array(), json::object(), json::array({1, 2, 3}), "../../../etc/passwd",
                                   "Resources", json::parse("[[[[[[[[[[[[]]]]]]]]]]]]")};
    json* target = nodes[pick(nodes.size())];
    if (rng() % 8 == 0) {
        json deep = json::array();
        for (int i = 0; i < 300; ++i) deep = json::array({deep});
        *target = deep;
    } else {
        *target = hostile[pick(std::size(hostile))];
    }
    return j.dump(1);
}

TEST_F(ContentFuzzTest, MutatedContentAndSavesNeverCrashHangOrFloodTheLog) {
    // Saves of a short clean run are the seeds for the save files.
    std::string seedDir = dataDir() + "/seed";
    fs::create_directories(seedDir);
    play(seedDir);
    std::map<std::string, std::string> seeds;
    for (const char* name : {"prefs.json", "savefile.json", "consent.json"})
        seeds[name] = readText(seedDir + "/" + name);
    ASSERT_FALSE(seeds["prefs.json"].empty());
    size_t cleanLines = problems().size();

    std::mt19937 rng(20261226);
    size_t reported = 0;
    for (int i = 0; i < kCases; ++i) {
        std::string saves = dataDir() + "/case" + std::to_string(i);
        fs::create_directories(saves);
        for (auto& [name, text] : seeds) std::ofstream(saves + "/" + name, std::ios::binary) << text;
        std::string file, original;
        if (rng() % 4 == 0) {
            auto it = std::next(seeds.begin(), long(rng() % seeds.size()));
            file = saves + "/" + it->first;
            std::ofstream(file, std::ios::binary) << mutate(it->second, rng);
        } else {
            file = files_[rng() % files_.size()];
            original = readText(file);
            std::ofstream(file, std::ios::binary) << mutate(original, rng);
        }
        size_t before = problems().size();
        auto start = std::chrono::steady_clock::now();
        play(saves);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        size_t lines = problems().size() - before;
        reported += lines > 0;
        EXPECT_LE(lines, size_t(kMaxLines)) << "case " << i << " (" << file << "): " << linesFrom(before);
        EXPECT_LT(seconds, kMaxCaseSeconds) << "case " << i << " (" << file << ")";
        if (!original.empty()) std::ofstream(file, std::ios::binary) << original;
        fs::remove_all(saves);
    }
    EXPECT_EQ(cleanLines, 0u) << linesFrom(0);
    // The mutations reach the readers (many files, samples, rigs and clips of other levels
    // among them, are not read by a level-one run, and some mutations change nothing a
    // reader checks).
    EXPECT_GT(reported, size_t(kCases / 8));
}

}  // namespace
}  // namespace game::test
