#pragma once
#include "engine/core/Component.h"

namespace game {

// The player's bee gun of bee mode. It hides its own object at creation, so it works only
// once bee mode shows it.
class BeesGun : public wc::Component {
public:
    static BeesGun* current() { return current_.get(); }

    void onCreate() override;

private:
    static inline wc::Ref<BeesGun> current_;
};

}  // namespace game
