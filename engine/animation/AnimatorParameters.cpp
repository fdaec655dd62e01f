/*
 * Keeps the live parameter values of an animator as floats, in a list parallel to the controller's
 * parameters. Access by name goes through find, which checks the type and yields an index, while
 * transitions use their stored indices directly. reset must run when the controller changes, or
 * indices and values no longer match.
 */
#include "engine/animation/AnimatorParameters.h"

#include <cmath>

#include "engine/core/Log.h"

namespace wc {

// The pointer is kept, so the controller must outlive its use here. Triggers start cleared
// whatever their default, bools become 0 or 1, and ints are rounded: 2.6 starts as 3.
void AnimatorParameters::reset(const AnimatorController* c) {
    ctrl_ = c;
    values_.clear();
    if (!c) return;
    for (auto& p : c->parameters)
        values_.push_back(p.type == ParameterType::Trigger ? 0.f
                          : p.type == ParameterType::Bool  ? (p.defaultValue != 0 ? 1.f : 0.f)
                          : p.type == ParameterType::Int   ? std::round(p.defaultValue)
                                                           : p.defaultValue);
}

// Two accepted types let the bool accessors work on triggers too; callers wanting one type pass it
// twice. A wrong type counts as missing.
int AnimatorParameters::find(const std::string& n, ParameterType a, ParameterType b) const {
    int i = ctrl_ ? ctrl_->findParameter(n) : -1;
    if (i >= 0 && (ctrl_->parameters[i].type == a || ctrl_->parameters[i].type == b)) return i;
    // insert reports true only for a new name, so repeated calls with a bad name log once. reset
    // does not clear this set.
    if (warned_.insert(n).second)
        Log::warn("animator: no parameter \"" + n + "\" of that kind" + (ctrl_ ? " in " + ctrl_->name : ""));
    return -1;
}

bool AnimatorParameters::getBool(const std::string& n) const {
    return value(find(n, ParameterType::Bool, ParameterType::Trigger)) != 0;
}
int AnimatorParameters::getInt(const std::string& n) const {
    return int(value(find(n, ParameterType::Int, ParameterType::Int)));
}
float AnimatorParameters::getFloat(const std::string& n) const {
    return value(find(n, ParameterType::Float, ParameterType::Float));
}

void AnimatorParameters::setBool(const std::string& n, bool v) {
    if (int i = find(n, ParameterType::Bool, ParameterType::Trigger); i >= 0) values_[i] = v ? 1.f : 0.f;
}
void AnimatorParameters::setInt(const std::string& n, int v) {
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    if (int i = find(n, ParameterType::Int, ParameterType::Int); i >= 0) values_[i] = float(v);
}
void AnimatorParameters::setFloat(const std::string& n, float v) {
    if (int i = find(n, ParameterType::Float, ParameterType::Float); i >= 0) values_[i] = v;
}
// The value stays set until a transition consumes it or resetTrigger clears it, and setting it
// twice before then counts once.
void AnimatorParameters::setTrigger(const std::string& n) {
    if (int i = find(n, ParameterType::Trigger, ParameterType::Trigger); i >= 0) values_[i] = 1.f;
}
void AnimatorParameters::resetTrigger(const std::string& n) {
    if (int i = find(n, ParameterType::Trigger, ParameterType::Trigger); i >= 0) values_[i] = 0.f;
}

bool AnimatorParameters::has(const std::string& n) const { return ctrl_ && ctrl_->findParameter(n) >= 0; }

// If and IfNot ignore the threshold. Equals and NotEqual compare exactly, which suits ints better
// than computed floats.
bool AnimatorParameters::passes(const ConditionDef& c) const {
    float v = value(c.parameter);
    switch (c.mode) {
        case ConditionMode::If: return v != 0;
        case ConditionMode::IfNot: return v == 0;
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        case ConditionMode::Equals: return v == c.threshold;
        case ConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

// Clears each trigger named in the conditions, whatever its mode; other parameter types keep their
// values.
void AnimatorParameters::consumeTriggers(const TransitionDef& t) {
    for (auto& c : t.conditions)
        if (ctrl_ && c.parameter >= 0 && ctrl_->parameters[c.parameter].type == ParameterType::Trigger)
            values_[c.parameter] = 0.f;
}

}  // namespace wc
