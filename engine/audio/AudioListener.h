#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace wc {

// Marks the object positioned sounds are heard from (usually the camera); the first
// active one counts. Without one, positioned sounds play at full volume, centred.
class AudioListener final : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    static AudioListener* current();
    static void registerType();

private:
    static inline std::vector<AudioListener*> active_;
};

}  // namespace wc
