/*
 * Turns a controller's JSON into layers, states and transitions that refer to each other by list
 * index, and answers name lookups over the result. loadAsset reads the file and hands its data to
 * fromJson, which walks it with a Reader that writes straight into the controller being built. The
 * order matters: parameters come before layers, and a layer's states before its transitions,
 * because the later parts are resolved to indices in the earlier ones. The first failure ends the
 * walk, and fromJson then logs the reason and returns null instead of a half-filled controller.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/ResourceJson.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace wc {

using json = nlohmann::json;

// Callers must check for -1 before storing the result as a transition's source, where -1 means any
// state.
int LayerDef::findState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

// The first match wins, so with a repeated name only the earlier parameter can be reached. The
// index also addresses the value list in AnimatorParameters.
int AnimatorController::findParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

// Duplicates are found by pointer, not by clip name or content, and states without a clip are
// skipped.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::clips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& l : layers)
        for (auto& s : l.states)
            if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

namespace {

// Each method returns false on failure with the reason left in `err`, so callers just pass the
// false upwards. It holds a reference, so the controller must outlive it.
struct Reader {
    AnimatorController& c;
    std::string err;

    bool parameters(const json& list) {
        if (!list.is_array()) return bad("\"parameters\" must be a list");
        for (auto& p : list) {
            ParameterDef d;
            std::string type = "bool";
            if (!readMember(p, "name", d.name, err) || !readMember(p, "type", type, err) ||
                !readMember(p, "default", d.defaultValue, err))
                return false;
            if (d.name.empty()) return bad("a parameter without a name");
            if (type == "bool") d.type = ParameterType::Bool;
            else if (type == "int") d.type = ParameterType::Int;
            else if (type == "float") d.type = ParameterType::Float;
            else if (type == "trigger") d.type = ParameterType::Trigger;
            else return bad("parameter \"" + d.name + "\": unknown type \"" + type + "\"");
            c.parameters.push_back(d);
        }
        return true;
    }

    bool state(const json& s, LayerDef& layer) {
        StateDef d;
        std::string clip, speedParam;
        bool loop = false;
        if (!readMember(s, "name", d.name, err) || !readMember(s, "clip", clip, err) ||
            !readMember(s, "speed", d.speed, err) || !readMember(s, "speedParameter", speedParam, err) ||
            !readMember(s, "loop", loop, err))
            return false;
        if (d.name.empty()) return bad("a state without a name");
        // The new state is not in the list yet, so a hit is a real duplicate. Unique names keep
        // transitions and the default state unambiguous.
        if (layer.findState(d.name) >= 0) return bad("state \"" + d.name + "\" appears twice");
        // Only a "loop" given in the JSON fills the optional. Otherwise it stays empty and
        // AnimatorLayer::loops asks the clip.
        if (s.contains("loop")) d.loop = loop;
        if (!clip.empty()) d.clip = Assets::load<AnimationClip>(clip);
        if (!speedParam.empty()) {
            // The type is checked here because AnimatorLayer::speedOf multiplies by the value
            // through its index, without looking at the type again.
            d.speedParameter = c.findParameter(speedParam);
            if (d.speedParameter < 0 || c.parameters[d.speedParameter].type != ParameterType::Float)
                return bad("state \"" + d.name + "\": \"" + speedParam + "\" is not a float parameter");
        }
        layer.states.push_back(std::move(d));
        return true;
    }

    bool condition(const json& j, TransitionDef& t) {
        std::string param, mode = "if";
        ConditionDef d;
        if (!readMember(j, "parameter", param, err) || !readMember(j, "mode", mode, err) ||
            !readMember(j, "threshold", d.threshold, err))
            return false;
        // The mode is not matched against the parameter's type. Values are all kept as floats, so
        // "greater" also works on an int and "if" on a float tests for non-zero.
        d.parameter = c.findParameter(param);
        if (d.parameter < 0) return bad("condition on unknown parameter \"" + param + "\"");
        static const std::pair<const char*, ConditionMode> modes[] = {
            {"if", ConditionMode::If},       {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less},   {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
        auto it = std::find_if(std::begin(modes), std::end(modes), [&](auto& m) { return mode == m.first; });
        if (it == std::end(modes)) return bad("unknown condition mode \"" + mode + "\"");
        d.mode = it->second;
        t.conditions.push_back(d);
        return true;
    }

    bool transition(const json& j, LayerDef& layer) {
        TransitionDef t;
        std::string from, to;
        float exitTime = -1;
        if (!readMember(j, "from", from, err) || !readMember(j, "to", to, err) ||
            !readMember(j, "exitTime", exitTime, err) || !readMember(j, "duration", t.duration, err) ||
            !readMember(j, "fixedDuration", t.fixedDuration, err) || !readMember(j, "offset", t.offset, err) ||
            !readMember(j, "canTransitionToSelf", t.canTransitionToSelf, err))
            return false;
        // Both "*" and an unknown name give -1 here, so the check below looks at the text of
        // `from` again to tell them apart.
        t.from = from == "*" ? -1 : layer.findState(from);
        t.to = layer.findState(to);
        if ((from != "*" && t.from < 0) || t.to < 0) return bad("transition " + from + " -> " + to + ": unknown state");
        // Presence is what counts: an absent exit time leaves the optional empty, while 0 or a
        // negative number becomes an exit time of 0.
        if (j.contains("exitTime")) t.exitTime = std::max(0.f, exitTime);
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) return bad("\"conditions\" must be a list");
            for (auto& cj : j["conditions"])
                if (!condition(cj, t)) return false;
        }
        // Without either, exitReached and the empty condition list would both pass, and the
        // transition would fire on the first step in its source state. An exit time of 0 is enough
        // to be accepted, as the test is for presence.
        if (!t.exitTime && t.conditions.empty()) return bad("transition " + from + " -> " + to + " has no condition and no exit time");
        // A duration of 0 makes AnimatorLayer::crossFade switch at once.
        t.duration = std::max(0.f, t.duration);
        layer.transitions.push_back(std::move(t));
        return true;
    }

    bool layer(const json& j) {
        LayerDef l;
        std::string def;
        if (!readMember(j, "name", l.name, err) || !readMember(j, "weight", l.weight, err) ||
            !readMember(j, "default", def, err))
            return false;
        if (j.contains("mask")) {
            if (!j["mask"].is_array()) return bad("\"mask\" must be a list of names");
            for (auto& m : j["mask"])
                if (m.is_string()) l.mask.push_back(m.get<std::string>());
                else return bad("\"mask\" must be a list of names");
        }
        // At least one state is required, which makes index 0 a valid default below.
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return bad("layer \"" + l.name + "\" needs a list of states");
        for (auto& s : j["states"])
            if (!state(s, l)) return false;
        l.defaultState = def.empty() ? 0 : l.findState(def);
        if (l.defaultState < 0) return bad("layer \"" + l.name + "\": unknown default state \"" + def + "\"");
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) return bad("\"transitions\" must be a list");
            for (auto& t : j["transitions"])
                if (!transition(t, l)) return false;
        }
        // AnimatorLayer::step takes the first transition that passes, so this order is a priority.
        // The stable version keeps file order within both groups: A->B, *->C, B->A, *->D becomes
        // *->C, *->D, A->B, B->A.
        std::stable_partition(l.transitions.begin(), l.transitions.end(), [](const TransitionDef& t) { return t.from < 0; });
        c.layers.push_back(std::move(l));
        return true;
    }

    bool bad(const std::string& why) {
        err = why;
        return false;
    }
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& j, const std::string& name,
                                                                 const std::string& source) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    Reader r{*c, {}};
    // bad() returns false, so this one expression both sets `ok` and records the reason. The
    // checks after it rely on `j` being an object.
    bool ok = j.is_object() || r.bad("not a JSON object");
    if (ok && j.contains("parameters")) ok = r.parameters(j["parameters"]);
    // `contains` has to come before the lookup, because indexing a const JSON object with a
    // missing key is undefined.
    if (ok && (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()))
        ok = r.bad("needs a list of layers");
    if (ok)
        for (auto& l : j["layers"])
            if (!(ok = r.layer(l))) break;
    if (!ok) {
        Log::error("animator controller " + source + ": " + r.err);
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::loadAsset(const std::string& key) {
    auto r = ResourceJson::read(key, "animator controller");
    if (!r) return nullptr;
    // The name is the part after the last slash: "Animators/Player" gives "Player". Without a
    // slash, npos + 1 wraps to 0 and the whole key is used.
    return fromJson(r->data, key.substr(key.find_last_of('/') + 1), r->file);
}

}  // namespace wc
