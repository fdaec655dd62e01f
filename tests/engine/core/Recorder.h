#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wc::test {

// A component that notes every hook it receives as "label:hook" in one shared journal,
// and can run a test's action from its hooks.
class Recorder : public Component {
public:
    // Described fields (loaded, cloned, dumped).
    std::string label = "R";
    int speed = 0;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> targets;
    // Run-time state: not described, so never copied.
    float runtimeOnly = 0;
    std::function<void(Recorder&)> whenCreated, whenStarted, whenUpdated, whenDestroyed;

    static inline std::vector<std::string> journal;
    // The hooks of one label, in order, without the label.
    static std::vector<std::string> of(const std::string& label);
    static void registerType();

    void onCreate() override;
    void onEnable() override { note("enable"); }
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override { note("late"); }
    void onFixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override;

private:
    void note(const char* hook) { journal.push_back(label + ":" + hook); }
};

}  // namespace wc::test
