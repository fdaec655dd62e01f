#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/RectOffset.h"

namespace wc {
class Canvas;
class CanvasGroup;
class LayoutGroup;
}  // namespace wc

namespace game {

class AnimalButton;

// The row of animal buttons: narrows its side padding on tall screens and carries the
// buttons into the shop's panel and back with staggered overshooting moves. Added at run
// time to the parent of the first registered button, the first time it is asked for.
class AnimalButtonsCont : public wc::Component {
public:
    // The bar; made on demand while some button is registered.
    static AnimalButtonsCont* current();
    static void SetLayoutPaddingMul(float coef);
    static void MoveToShop(float moveTime);
    static void MoveToGame(float moveTime);
    static bool IsInShop();
    static bool IsAnimating();
    static void Show();
    static void Hide();
    static void resetStatics();

    wc::Ref<wc::GameObject> initParent;
    int initSiblingIdx = 0;
    wc::Vec3 initLocPos{0, 0, 0};
    wc::Quat initLocRot{1, 0, 0, 0};
    wc::Ref<wc::GameObject> shopCont;
    std::string glidexAnimsID = "AnimalButtonsCont";
    wc::Ref<wc::CanvasGroup> canvasGroup;
    wc::Ref<wc::Canvas> canvasSort;
    wc::Ref<wc::LayoutGroup> layoutGroup;
    wc::RectOffset initLayoutGroupPadding;
    std::vector<wc::Ref<AnimalButton>> beesForcedModeHidenBtns;
    std::vector<wc::Ref<AnimalButton>> shopMoveHiddedButtons;
    std::vector<wc::Vec3> shopMoveHiddedButtonsInitPoses;
    std::vector<wc::Ref<AnimalButton>> movingButtons;
    std::vector<wc::Vec3> movingButtonsInitPoses;
    bool inited = false;
    bool isActive = true;

    bool isAnimating() const { return isAnimating_; }
    bool isInShop() const { return isInShop_; }

    void init();
    void setLayoutPaddingMul(float coef);
    void moveToShop(float t);
    void moveToGame(float t);
    void show();
    void hide();

private:
    wc::Routine lateInit();
    void layOutNow();
    void setLayoutEnabled(bool on);
    void setSorting(int order);
    void hideForcedBeesButtons();
    void fadeHiddenButtons(float alpha, float time);
    void startMoves(float t, float first, float step, void (AnimalButtonsCont::*end)());
    void onShopMoveEnd();
    void onGameMoveEnd();

    bool isAnimating_ = false;
    bool isInShop_ = false;

    static inline wc::Ref<AnimalButtonsCont> current_;
};

}  // namespace game
