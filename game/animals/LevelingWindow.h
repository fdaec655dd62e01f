#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// The start screen's leveling window: it keeps each level-up button above its animal's
// button in the bar and goes away once the start screen hides.
class LevelingWindow : public wc::Component {
public:
    static LevelingWindow* current() { return current_.get(); }

    int minLevelToShow = 0;
    wc::Vec2 offsetLevelingBtnsFromAnimalBtns{0, 80};
    int initWaitFramesLeft = 5;
    bool inited = false;

    void init();
    void close();
    void onHided();

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    bool closing_ = false;
    static inline wc::Ref<LevelingWindow> current_;
};

}  // namespace game
