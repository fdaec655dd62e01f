#pragma once
#include "engine/math/Rect.h"

namespace wc {

// The stand-ins' screens over the game, in screen pixels: the advertisement with its
// countdown and close button, the consent question with accept and decline, and the
// privacy notice with its close button. Drawn on the 2D batch above every canvas.
class ServiceScreens {
public:
    static constexpr int kSortingOrder = 32000;

    static bool anyVisible();
    static Rect adCloseButton();
    static Rect consentAcceptButton();
    static Rect consentDeclineButton();
    static Rect privacyCloseButton();
    // A press of the pointer this frame on a visible screen: buttons act, a press on the
    // advertisement elsewhere counts as a tap on it. True when a screen was hit.
    static bool handlePointer();
    static void draw();
};

}  // namespace wc
