/*
 * Runs a controller's state layers on one object. An update steps the layers, blends their poses
 * into one, writes it to the bound transforms, moves the root and finally hands out the events.
 * Set-up is lazy: calls that need the controller go through ready(), which rebuilds parameters and
 * layers when the controller differs from live_, so states and parameters can be set before the
 * first update. Clearing bound_ makes the next update bind clips and masks again.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/RootMotionHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace wc {

void Animator::registerType() {
    TypeRegistry::add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .field("bones", &Animator::bones);
}

void Animator::onCreate() { AnimationSystem::add(this); }
void Animator::onDestroy() { AnimationSystem::remove(this); }
// Only notes the wish to restart; the layers keep their state while disabled and are reset on the
// next enable.
void Animator::onDisable() { restartOnEnable_ = !keepStateOnDisable; }
void Animator::onEnable() {
    if (restartOnEnable_ && live_) restart();
    restartOnEnable_ = false;
}

void Animator::setController(std::shared_ptr<AnimatorController> c, const std::string& path) {
    controller.set(std::move(c), path);
    // Forgetting the live controller makes ready() start afresh even when the same one is assigned
    // again.
    live_ = nullptr;
}

bool Animator::ready() {
    const AnimatorController* c = controller.get();
    if (!c) return false;
    // The comparison also catches a controller changed directly through the public field. Resolved
    // bones are kept, since they depend on the object's hierarchy and not on the controller.
    if (c != live_) {
        live_ = c;
        binding_.clear();
        bound_ = false;
        restart();
    }
    return true;
}

// Needs live_ to be set. Parameters and layers return to their starting state, while clip
// overrides and bindings stay. Each layer gets a pointer to its definition inside the controller
// and one to the shared overrides.
void Animator::restart() {
    params_.reset(live_);
    layers_.assign(live_->layers.size(), AnimatorLayer{});
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].reset(&live_->layers[i], &overrides_);
    if (!layers_.empty()) layers_[0].weight = 1;
}

AnimatorLayer* Animator::layerAt(int layer) {
    if (!ready() || layer < 0 || layer >= int(layers_.size())) return nullptr;
    return &layers_[layer];
}

// A negative layer searches all layers and takes the first that has the state; otherwise only the
// given layer is checked. Returns -1 when nothing matches.
int Animator::layerWith(const std::string& state, int layer) {
    if (!ready()) return -1;
    if (layer >= 0) return layer < int(layers_.size()) && layers_[layer].def().findState(state) >= 0 ? layer : -1;
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].def().findState(state) >= 0) return int(i);
    return -1;
}

// The insert succeeds only the first time a name is seen, so a call repeated every frame logs
// once.
void Animator::warnState(const std::string& state) {
    // Without a controller there is nothing to be missing from.
    if (live_ && warned_.insert(state).second)
        Log::warn("animator on " + name() + ": no state \"" + state + "\"" + (live_ ? " in " + live_->name : ""));
}

AnimatorLayer* Animator::target(const std::string& state, int layer, int& stateIndex) {
    int l = layerWith(state, layer);
    if (l < 0) {
        warnState(state);
        return nullptr;
    }
    stateIndex = layers_[l].def().findState(state);
    return &layers_[l];
}

bool Animator::play(const std::string& state, int layer, float normalizedTime) {
    int s = -1;
    AnimatorLayer* L = target(state, layer, s);
    if (!L) return false;
    // With kKeepTime, a state that is already current and not in a transition runs on undisturbed;
    // in other cases it starts from 0.
    if (normalizedTime == kKeepTime) {
        if (L->current() == s && !L->inTransition()) return true;
        normalizedTime = 0;
    }
    // Layers count in seconds, so a normalized time of 0.5 in a 2 s state starts at 1 s.
    L->play(s, double(normalizedTime) * L->lengthOf(s));
    return true;
}

bool Animator::crossFade(const std::string& state, float normalizedDuration, int layer, float normalizedOffset) {
    int s = -1;
    AnimatorLayer* L = target(state, layer, s);
    if (!L) return false;
    // The duration is a fraction of the current state's length, the offset a fraction of the
    // target's. From a 2 s state to a 1 s state, a duration of 0.25 and an offset of 0.5 fade over
    // 0.5 s and start the target at 0.5 s.
    L->crossFade(s, normalizedDuration * L->lengthOf(L->current()), double(normalizedOffset) * L->lengthOf(s));
    return true;
}

bool Animator::crossFadeInFixedTime(const std::string& state, float seconds, int layer, float offsetSeconds) {
    int s = -1;
    AnimatorLayer* L = target(state, layer, s);
    if (!L) return false;
    L->crossFade(s, seconds, offsetSeconds);
    return true;
}

void Animator::update(float dt) {
    if (!ready() || !gameObject()) return;
    bindAll();
    Vec3 root(0);
    // Only the base layer receives the root vector, so the other layers cannot move the object.
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].step(dt * speed, params_, events_, this, int(i), i == 0 ? &root : nullptr);
    evaluate();
    // Root travel is in the object's own space and must be turned to world space before it is
    // added to the position.
    delta_ = transform()->transformVector(root);
    moveRoot();
    // Last: a handler may stop or destroy this animator.
    if (!events_.empty()) events_.dispatch(gameObject());
}

Transform* Animator::resolve(const std::string& target) {
    // A humanoid bone name is looked up only as a bone; if that finds nothing, the result is null
    // with no second search by object name.
    if (auto bone = humanBoneFromName(target)) return boneTransform(*bone);
    return PoseBinding::findByName(gameObject(), target);
}

void Animator::bindAll() {
    if (bound_) return;
    auto r = [this](const std::string& t) { return resolve(t); };
    // All clips and their replacements are bound before the masks are made, because a mask is
    // sized by the final slot count. Mask names that have no slot are skipped.
    for (auto& c : live_->clips()) binding_.slotsOf(c, r);
    for (auto& c : overrides_.replacements()) binding_.slotsOf(c, r);
    masks_.assign(layers_.size(), {});
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& names = layers_[i].def().mask;
        // A layer that names no bones keeps an empty mask.
        if (names.empty()) continue;
        masks_[i].assign(size_t(binding_.slotCount()), false);
        for (auto& n : names)
            if (int s = binding_.slotOf(n); s >= 0) masks_[i][s] = true;
    }
    bound_ = true;
}

void Animator::evaluate() {
    auto r = [this](const std::string& t) { return resolve(t); };
    if (layers_.empty()) return;
    // The base layer fills pose_, then the higher layers are laid over it in order, so later ones
    // have the last word. Transforms are written once, after all blending.
    layers_[0].pose(pose_, scratch_, binding_, r);
    for (size_t i = 1; i < layers_.size(); ++i) {
        if (layers_[i].weight <= 0) continue;
        layers_[i].pose(layerPose_, scratch_, binding_, r);
        pose_.overlay(layerPose_, std::min(1.f, layers_[i].weight), masks_[i], binding_);
    }
    pose_.apply(binding_, true);
}

void Animator::moveRoot() {
    // Handlers are gathered as weak references first, since a callback may change the component
    // list.
    std::vector<Ref<Component>> handlers;
    for (auto& c : gameObject()->components())
        if (dynamic_cast<RootMotionHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    // Any active handler takes over the movement completely: applyRootMotion then has no effect,
    // and the handler has to move the object itself.
    if (handlers.empty()) {
        if (applyRootMotion && delta_ != Vec3(0)) transform()->setPosition(transform()->position() + delta_);
        return;
    }
    // Turns null if a handler destroys this animator, and the remaining handlers are then skipped.
    Ref<Animator> self(this);
    for (auto& h : handlers)
        if (h && self) dynamic_cast<RootMotionHandler*>(h.get())->onAnimatorMove(*this);
}

int Animator::layerCount() { return ready() ? int(layers_.size()) : 0; }
std::string Animator::layerName(int layer) {
    AnimatorLayer* L = layerAt(layer);
    return L ? L->def().name : "";
}
int Animator::layerIndex(const std::string& n) {
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[i].def().name == n) return i;
    return -1;
}
float Animator::layerWeight(int layer) {
    AnimatorLayer* L = layerAt(layer);
    return L ? L->weight : 0.f;
}
void Animator::setLayerWeight(int layer, float w) {
    // The base layer always counts fully.
    if (AnimatorLayer* L = layerAt(layer); L && layer > 0) L->weight = std::clamp(w, 0.f, 1.f);
}

bool Animator::hasState(int layer, const std::string& state) { return layerWith(state, layer) >= 0; }

namespace {
AnimatorStateInfo infoOf(AnimatorLayer& L, int state, double time, const AnimatorParameters& p) {
    AnimatorStateInfo i;
    // A negative index, such as the next state outside a transition, yields the default info.
    if (state < 0) return i;
    i.name = L.def().states[state].name;
    i.length = L.lengthOf(state);
    i.normalizedTime = float(time / i.length);
    i.speed = L.speedOf(state, p);
    i.loop = L.loops(state);
    return i;
}
}  // namespace

AnimatorStateInfo Animator::currentState(int layer) {
    AnimatorLayer* L = layerAt(layer);
    // The flag given to time() picks the clock: false for the current state, true for the one
    // being faded to.
    return L ? infoOf(*L, L->current(), L->time(false), params_) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::nextState(int layer) {
    AnimatorLayer* L = layerAt(layer);
    return L ? infoOf(*L, L->next(), L->time(true), params_) : AnimatorStateInfo{};
}
bool Animator::isInTransition(int layer) {
    AnimatorLayer* L = layerAt(layer);
    return L && L->inTransition();
}
std::shared_ptr<AnimationClip> Animator::currentClip(int layer) {
    AnimatorLayer* L = layerAt(layer);
    return L ? L->clipOf(L->current()) : nullptr;
}
std::string Animator::firstClipName() {
    if (!ready()) return "";
    auto clips = live_->clips();
    return clips.empty() ? "" : clips.front()->name;
}

bool Animator::getBool(const std::string& n) { return ready() && params_.getBool(n); }
int Animator::getInt(const std::string& n) { return ready() ? params_.getInt(n) : 0; }
float Animator::getFloat(const std::string& n) { return ready() ? params_.getFloat(n) : 0.f; }
// Without a controller, setters drop the value instead of keeping it for a later one, and getters
// return false or 0.
void Animator::setBool(const std::string& n, bool v) {
    if (ready()) params_.setBool(n, v);
}
void Animator::setInt(const std::string& n, int v) {
    if (ready()) params_.setInt(n, v);
}
void Animator::setFloat(const std::string& n, float v) {
    if (ready()) params_.setFloat(n, v);
}
void Animator::setTrigger(const std::string& n) {
    if (ready()) params_.setTrigger(n);
}
void Animator::resetTrigger(const std::string& n) {
    if (ready()) params_.resetTrigger(n);
}
bool Animator::hasParameter(const std::string& n) { return ready() && params_.has(n); }

void Animator::overrideClip(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement) {
    overrides_.set(original, std::move(replacement));
    // The next update must bind the replacement's tracks too; bindings already made are kept.
    bound_ = false;
}
void Animator::clearOverrides() {
    overrides_.clear();
    bound_ = false;
}

Vec3 Animator::rootPosition() const { return transform()->position(); }
void Animator::setRootPosition(const Vec3& p) { transform()->setPosition(p); }
Quat Animator::rootRotation() const { return transform()->rotation(); }
void Animator::setRootRotation(const Quat& q) { transform()->setRotation(q); }

Transform* Animator::boneTransform(HumanBone b) {
    int i = int(b);
    if (i < 0 || i >= kHumanBoneCount || !gameObject()) return nullptr;
    // The whole table is resolved on first use and then reused, so bones added or renamed later
    // are found only after rebind(). An entry in bones comes first, the last one winning if a bone
    // is listed twice, and a search by bone name fills the gaps.
    if (!bonesResolved_) {
        boneCache_.assign(kHumanBoneCount, {});
        for (int k = 0; k < kHumanBoneCount; ++k) {
            std::string name = humanBoneName(HumanBone(k));
            Transform* t = nullptr;
            for (auto& m : bones)
                if (m.bone == name) t = transform()->findPath(m.path);
            if (!t) t = PoseBinding::findByName(gameObject(), name);
            if (t == transform()) t = nullptr;  // the animator's own object is no bone
            boneCache_[k].reset(t);
        }
        bonesResolved_ = true;
    }
    return boneCache_[i].get();
}

// Call this after changing the hierarchy or the bones list. Lookups are repeated on next use,
// while the playing states and parameters stay as they are.
void Animator::rebind() {
    bonesResolved_ = false;
    bound_ = false;
    binding_.clear();
}

}  // namespace wc
