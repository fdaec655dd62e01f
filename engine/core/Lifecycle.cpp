/*
 * Runs component hooks and coroutine routines, and builds object trees. Components hold a slot in
 * gLive; leaving empties the slot, and compactLive closes the gaps later. ObjectBuilder makes
 * objects with the building flag set, and finish clears it, settles the active state and lets
 * activateTree run onCreate and onEnable. Routines are kept in gRoutines: startRoutine runs the
 * first step at once, and runRoutines resumes those whose wait is over.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace wc {

namespace detail {
// A registered component c satisfies gLive[c->liveIndex_] == c; null marks a slot whose component
// has left. gLiveSkip runs parallel, so both must grow and shrink together.
std::vector<Component*> gLive;
std::vector<Component*> gPendingStart;
// Per slot of gLive: the frame hooks its component leaves empty (Component::k*Hook bits),
// so the frame loops skip them without touching the component.
std::vector<unsigned char> gLiveSkip;
int gLiveHoles = 0;
}  // namespace detail
using namespace detail;

void Lifecycle::registerLive(Component* c) {
    c->liveIndex_ = int(gLive.size());
    gLive.push_back(c);
    gLiveSkip.push_back(0);
}

void Lifecycle::unregisterLive(Component* c) {
    if (c->liveIndex_ >= 0 && c->liveIndex_ < int(gLive.size()) && gLive[c->liveIndex_] == c) {
        // Emptied rather than erased, so the other components' indices stay right and a loop
        // walking the list by index does not skip anyone.
        gLive[c->liveIndex_] = nullptr;
        ++gLiveHoles;
    }
    c->liveIndex_ = -1;
    // Switched off and on again before its first frame, it is queued more than once.
    std::replace(gPendingStart.begin(), gPendingStart.end(), c, static_cast<Component*>(nullptr));
}

void Lifecycle::enableComponent(Component* c) {
    if (c->removed_ || c->enabledCalled_ || !c->enabled_) return;
    // Set before onEnable runs, so a hook that leads back here does not enable the component
    // twice.
    c->enabledCalled_ = true;
    if (!c->started_) gPendingStart.push_back(c);
    c->onEnable();
}

void Lifecycle::disableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (!c->removed_) c->onDisable();
}

void Lifecycle::createAndEnable(Component* c) {
    if (c->removed_) return;
    if (!c->created_) {
        c->created_ = true;
        c->onCreate();
    }
    // Checked after onCreate, which may have switched the object off; onEnable then waits for a
    // later activation.
    GameObject* go = c->gameObject();
    if (go && go->activeInHierarchy()) enableComponent(c);
}

void Lifecycle::activateTree(GameObject* go) {
    if (!go->activeInHierarchy() || go->isBeingDestroyed()) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (!go->activeInHierarchy()) return;  // a hook switched the object off again
        createAndEnable(go->components_[i].get());
    }
    for (size_t i = 0; i < go->children_.size(); ++i) activateTree(go->children_[i].get());
}

void Lifecycle::deactivateTree(GameObject* go) {
    if (go->activeInHierarchy()) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Called separately because disableComponent returns early for a component that is not
        // enabled, and its routines must stop too.
        stopRoutines(c);
        disableComponent(c);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) deactivateTree(go->children_[i].get());
}

void Lifecycle::markTree(GameObject* go) {
    // Everything below a destroyed object reads as being destroyed from now on.
    go->markDestroying();
    for (auto& c : go->components_) c->markDestroying();
    for (auto& ch : go->children_) markTree(ch.get());
}

void Lifecycle::compactLive() {
    if (gLiveHoles == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < gLive.size(); ++r) {
        if (!gLive[r]) continue;
        // For example [A, null, C] becomes [A, C], and C's liveIndex_ goes from 2 to 1; the order
        // is kept.
        gLive[w] = gLive[r];
        gLiveSkip[w] = gLiveSkip[r];
        gLive[w]->liveIndex_ = int(w);
        ++w;
    }
    gLive.resize(w);
    gLiveSkip.resize(w);
    gLiveHoles = 0;
}

// --- ObjectBuilder ---

GameObject* ObjectBuilder::newObject(GameObject* parent, Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    go->attach(std::move(t), false);
    GameObject* raw = go.get();
    raw->building_ = true;
    // With a parent the scene argument is not used: the object joins the parent's scene and is
    // owned by its children list. Without one, scene must not be null.
    if (parent) {
        raw->parent_ = parent;
        raw->setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(go));
    } else {
        scene->adopt(std::move(go));
    }
    return raw;
}

void ObjectBuilder::setActiveSelfRaw(GameObject* go, bool on) { go->activeSelf_ = on; }

void ObjectBuilder::holdIds(std::vector<Object*>* made) { detail::gMadeWithoutIds = made; }

void ObjectBuilder::giveIds(const std::vector<Object*>& made) {
    for (Object* o : made) {
        o->takeNextId();
        if (auto* c = dynamic_cast<Component*>(o); c && c->gameObject()) Lifecycle::registerLive(c);
    }
}

void ObjectBuilder::clearBuilding(GameObject* go) {
    go->building_ = false;
    for (auto& ch : go->children_) clearBuilding(ch.get());
}

void ObjectBuilder::finish(GameObject* root) {
    clearBuilding(root);
    GameObject* p = root->parent();
    // The active state must be settled before activateTree, which returns at once for an object
    // that is not active in the hierarchy.
    root->refreshActive(p ? p->activeInHierarchy() : true);
    Lifecycle::activateTree(root);
}

// --- routines ---

namespace {
struct RoutineEntry {
    Component* owner;
    Routine::Handle root;
    RoutineId id;
    bool dead = false;
};
std::vector<RoutineEntry> gRoutines;
RoutineId gNextRoutine = 1;
RoutineId gRunning = 0;
bool gKillRunning = false;

Routine::Handle leafOf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void killEntry(RoutineEntry& e) {
    if (e.dead) return;
    if (e.id == gRunning) {
        gKillRunning = true;  // destroyed once it yields
        return;
    }
    e.dead = true;
    if (e.root) e.root.destroy();
    e.root = {};
}

// Resumes one entry; returns false once it is finished (or killed).
bool resumeEntry(size_t index) {
    RoutineId id = gRoutines[index].id;
    Routine::Handle leaf = leafOf(gRoutines[index].root);
    // Saved because a routine may start another, whose first step runs inside this call: routine 1
    // starting routine 2 takes gRunning from 1 to 2 and back to 1.
    RoutineId prev = gRunning;
    bool prevKill = gKillRunning;
    gRunning = id;
    gKillRunning = false;
    leaf.resume();
    bool kill = gKillRunning;
    gRunning = prev;
    gKillRunning = prevKill;
    // The vector may have grown while the routine ran; find the entry again.
    for (auto& e : gRoutines) {
        if (e.id != id) continue;
        if (kill || e.root.done()) {
            e.dead = true;
            e.root.destroy();
            e.root = {};
            return false;
        }
        return true;
    }
    return false;
}

bool ready(const Routine::promise_type& p, bool endOfFrame) {
    using W = Routine::Wait;
    if (endOfFrame) return p.wait == W::EndOfFrame;
    // A wait set in this frame is not over before the next, even one of zero seconds: set in frame
    // 10, it can pass in frame 11 at the earliest. End-of-frame waits are decided above without
    // this test and may pass in the frame that set them.
    if (p.wait == W::EndOfFrame || p.frameSet >= Time::frameCount()) return false;
    switch (p.wait) {
        case W::None:
        case W::NextFrame: return true;
        // The small allowance lets a clock that falls short of wakeAt by rounding count as arrived
        // instead of costing another frame.
        case W::GameSeconds: return Time::timeAsDouble() + 1e-9 >= p.wakeAt;
        case W::RealSeconds: return Time::realtimeAsDouble() + 1e-9 >= p.wakeAt;
        case W::Until: return !p.until || p.until();
        default: return false;
    }
}
}  // namespace

void wait::Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.frameSet = Time::frameCount();
    p.until = until;
    if (kind == Routine::Wait::GameSeconds) p.wakeAt = Time::timeAsDouble() + seconds;
    if (kind == Routine::Wait::RealSeconds) p.wakeAt = Time::realtimeAsDouble() + seconds;
}

// The id comes back even when the routine ended in its first step; its dead entry stays listed
// until runRoutines sweeps it.
RoutineId Lifecycle::startRoutine(Component* owner, Routine::Handle h) {
    if (!h) return -1;
    RoutineId id = gNextRoutine++;
    gRoutines.push_back({owner, h, id});
    if (!resumeEntry(gRoutines.size() - 1)) return id;
    return id;
}

void Lifecycle::stopRoutine(Component* owner, RoutineId id) {
    for (auto& e : gRoutines)
        if (e.id == id && e.owner == owner) killEntry(e);
}

void Lifecycle::stopRoutines(Component* owner) {
    for (auto& e : gRoutines)
        if (e.owner == owner) killEntry(e);
}

void Lifecycle::runRoutines(bool endOfFrame) {
    // Chosen up front, so a routine that waits again or is started during the pass is not resumed
    // by it a second time. Ids are kept rather than references, because a push_back may move the
    // entries.
    std::vector<RoutineId> due;
    for (auto& e : gRoutines)
        if (!e.dead && e.root && ready(leafOf(e.root).promise(), endOfFrame)) due.push_back(e.id);
    for (RoutineId id : due) {
        for (size_t i = 0; i < gRoutines.size(); ++i) {
            if (gRoutines[i].id != id) continue;
            if (!gRoutines[i].dead) resumeEntry(i);
            break;
        }
    }
    gRoutines.erase(std::remove_if(gRoutines.begin(), gRoutines.end(), [](const RoutineEntry& e) { return e.dead; }),
                    gRoutines.end());
}

void Lifecycle::clearRoutines() {
    // Killed entries have an empty root, so no coroutine is destroyed twice.
    for (auto& e : gRoutines)
        if (e.root) e.root.destroy();
    gRoutines.clear();
}

int Lifecycle::routineCount() {
    int n = 0;
    for (auto& e : gRoutines) n += !e.dead;
    return n;
}

}  // namespace wc
