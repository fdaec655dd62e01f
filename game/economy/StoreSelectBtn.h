#pragma once
#include "engine/core/Component.h"

namespace wc {
class Button;
class CanvasGroup;
}  // namespace wc

namespace game {

class Store;

// A tab under the shop's panel: shows its store. Its looks are the direct children whose
// names start with "Normal" and "Selected"; a tab of an animal the player has no skin of
// yet is dimmed and cannot be tapped.
class StoreSelectBtn : public wc::Component {
public:
    wc::Ref<Store> store;
    wc::Ref<wc::CanvasGroup> cg;

    bool selected() const { return selected_; }
    void select();
    void deselect();
    void onClick();
    wc::Button* button() const { return button_.get(); }

    void onCreate() override;
    void onEnable() override;

private:
    void showLooks();

    bool selected_ = false;
    wc::Ref<wc::Button> button_;
    wc::Ref<wc::GameObject> normalState_, selectedState_;
};

}  // namespace game
