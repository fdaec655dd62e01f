#pragma once

namespace wc {
class GameObject;
class RectTransform;
}  // namespace wc

namespace game {

// The loading bar of the boot scene and of the fade: the rectangle of "Fill" under
// "ProgressFill" under `owner`, whose width shows the progress.
class LoadingBar {
public:
    // The fill, emptied, with its full width in `fullWidth`; null when a part is missing.
    static wc::RectTransform* takeFill(wc::GameObject* owner, float& fullWidth);
};

}  // namespace game
