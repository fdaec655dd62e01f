#pragma once
#include <set>

#include "engine/core/Component.h"

namespace game {

class IFlyAnimal;

// Anything an eagle can catch and carry. Subclasses extend the two carry hooks.
class EagleDragable : public wc::Component {
public:
    // Every object whose creation ran this base creation; characters replace it.
    static const std::set<EagleDragable*>& AllEagleDragable() { return allEagleDragable_; }

    bool isDragByEagle = false;
    bool destroied = false;

    void onCreate() override;
    void onDestroy() override;
    virtual void onDragEagleStart(IFlyAnimal* flyAnimal);
    virtual void onEagleRelease();

    static void resetStatics() { allEagleDragable_.clear(); }

private:
    static inline std::set<EagleDragable*> allEagleDragable_;
};

}  // namespace game
