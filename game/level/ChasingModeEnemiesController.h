#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The groups of road enemies of a chasing level, one after another.
class ChasingModeEnemiesController : public wc::Component {
public:
    // Every direct child of the container whose own active flag is set is a group;
    // children switched off in the template are not. Once.
    void init(wc::GameObject* enemiesPatternsCont);
    int numEnemiesPatterns() const { return int(enemiesPatterns_.size()); }

private:
    bool inited_ = false;
    std::vector<wc::Ref<wc::GameObject>> enemiesPatterns_;
};

}  // namespace game
