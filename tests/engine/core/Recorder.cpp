/*
 * Holds the journal filter, the described fields and the hooks that can run a test's action. Those
 * hooks write to the journal first and then call the action, if one is set.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/TypeRegistry.h"

namespace wc::test {

std::vector<std::string> Recorder::of(const std::string& label) {
    std::vector<std::string> out;
    // The colon belongs to the prefix, so label "A" does not also match entries of a label such as
    // "AB".
    std::string prefix = label + ":";
    for (auto& l : journal)
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

void Recorder::registerType() {
    TypeRegistry::add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("speed", &Recorder::speed)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("targets", &Recorder::targets);
}

void Recorder::onCreate() {
    note("create");
    // The journal entry is already in place, so hooks the action itself causes come after this
    // one.
    if (whenCreated) whenCreated(*this);
}

void Recorder::onStart() {
    note("start");
    if (whenStarted) whenStarted(*this);
}

void Recorder::onUpdate() {
    note("update");
    if (whenUpdated) whenUpdated(*this);
}

void Recorder::onDestroy() {
    note("destroy");
    if (whenDestroyed) whenDestroyed(*this);
}

}  // namespace wc::test
