/*
 * Gives tests a component that logs the contact and trigger hooks its object receives, in order of
 * arrival. Tests add it to an object, step the physics world and then query the log by hook name.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace wc::test {

// Records the physics hooks its object receives, with the other side's object name.
class EventRecorder : public Component {
public:
    // The other object's name is copied, so it can be read after that object is gone. Trigger
    // entries carry a default Collision, since those hooks supply just a collider.
    struct Entry {
        std::string hook;
        std::string other;
        Collision collision;
    };
    std::vector<Entry> log;

    // Names are compared exactly: a misspelt hook counts 0 and would satisfy a test that expects
    // none.
    int count(const std::string& hook) const {
        int n = 0;
        for (auto& e : log) n += e.hook == hook;
        return n;
    }
    // Returns null when the hook never came. The pointer goes into the log, so a later entry may
    // invalidate it.
    const Entry* first(const std::string& hook) const {
        for (auto& e : log)
            if (e.hook == hook) return &e;
        return nullptr;
    }

    void onContactEnter(const Collision& c) override { log.push_back({"contactEnter", c.gameObject->name(), c}); }
    void onContactStay(const Collision& c) override { log.push_back({"contactStay", c.gameObject->name(), c}); }
    void onContactExit(const Collision& c) override { log.push_back({"contactExit", c.gameObject->name(), c}); }
    void onTriggerEnter(Collider* o) override { log.push_back({"triggerEnter", o->gameObject()->name(), {}}); }
    void onTriggerStay(Collider* o) override { log.push_back({"triggerStay", o->gameObject()->name(), {}}); }
    void onTriggerExit(Collider* o) override { log.push_back({"triggerExit", o->gameObject()->name(), {}}); }
};

}  // namespace wc::test
