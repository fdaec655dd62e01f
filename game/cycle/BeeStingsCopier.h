#pragma once

namespace game {

// Copies the sting marks of the settings' sting model onto the same bones of every zone
// character, as bee mode is set up.
class BeeStingsCopier {
public:
    // False, and nothing copied, when the model's animator is missing or carries no sting.
    static bool copyToZoneCharacters();
};

}  // namespace game
