#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace wc {

enum class ParameterType { Bool, Int, Float, Trigger };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionDef {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct TransitionDef {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<ConditionDef> conditions;
    std::optional<float> exitTime;  // normalized time of the source state
    float duration = 0.25f;
    bool fixedDuration = true;  // seconds, else a fraction of the source state's length
    float offset = 0;           // normalized start time in the target
    bool canTransitionToSelf = false;
};

struct StateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // null: an empty state of one second
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::optional<bool> loop;  // overrides the clip's own setting
};

struct LayerDef {
    std::string name;
    float weight = 1;
    std::vector<std::string> mask;  // bones or objects this layer drives; empty: all
    std::vector<StateDef> states;
    int defaultState = 0;
    std::vector<TransitionDef> transitions;  // any-state ones first, then in file order
    int findState(const std::string& n) const;
};

// The state machines of an Animator, as data: content/Resources/<key>.json.
//   { "parameters": [ { "name": "IsMoving", "type": "bool" } ],
//     "layers": [ { "name": "Base", "default": "Idle",
//       "states": [ { "name": "Idle", "clip": "Animations/Humanoid/Idle" }, ... ],
//       "transitions": [ { "from": "Idle", "to": "Walk", "duration": 0.2,
//                          "conditions": [ { "parameter": "IsMoving", "mode": "if" } ] },
//                        { "from": "FallOver", "to": "Idle", "exitTime": 1 } ] } ] }
// "from": "*" is any state; modes: if, ifNot, greater, less, equals, notEqual.
class AnimatorController {
public:
    std::string name;
    std::vector<ParameterDef> parameters;
    std::vector<LayerDef> layers;

    int findParameter(const std::string& n) const;
    // Every distinct clip of the states, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> clips() const;

    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, const std::string& name,
                                                        const std::string& source);
    static std::shared_ptr<AnimatorController> loadAsset(const std::string& key);
};

}  // namespace wc
