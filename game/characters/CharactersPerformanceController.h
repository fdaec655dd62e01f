#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// A scene component: at the end of its first frame every character then existing gets a
// CharacterPerformanceController. Characters made later get none.
class CharactersPerformanceController : public wc::Component {
public:
    bool inited = false;
    void init();
    void onCreate() override;

private:
    wc::Routine initAtEndOfFrame();
};

}  // namespace game
