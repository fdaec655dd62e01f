#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace wc {

// The run-time values of an animator's parameters. Triggers stay set until a transition
// that tests them fires (or they are reset). Unknown names or the wrong kind give one
// warning per name and change nothing.
class AnimatorParameters {
public:
    void reset(const AnimatorController* c);

    bool getBool(const std::string& n) const;
    int getInt(const std::string& n) const;
    float getFloat(const std::string& n) const;
    void setBool(const std::string& n, bool v);
    void setInt(const std::string& n, int v);
    void setFloat(const std::string& n, float v);
    void setTrigger(const std::string& n);
    void resetTrigger(const std::string& n);
    bool has(const std::string& n) const;

    float value(int index) const { return index >= 0 && index < int(values_.size()) ? values_[index] : 0.f; }
    bool passes(const ConditionDef& c) const;
    void consumeTriggers(const TransitionDef& t);

private:
    int find(const std::string& n, ParameterType a, ParameterType b) const;
    const AnimatorController* ctrl_ = nullptr;
    std::vector<float> values_;
    mutable std::set<std::string> warned_;
};

}  // namespace wc
