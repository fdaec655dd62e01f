#pragma once
#include "engine/core/Component.h"

namespace wc {
class Text;
}

namespace game {

class BonusWindowPrize;

// One chest slot of the bonus key window: closed, opening, then open and paid.
class SlotController : public wc::Component {
public:
    void init(int numDiamands);
    void open();
    // The slot button's click: spends an opening here.
    void onClick();
    void addPrize(BonusWindowPrize* prize);

    bool activated() const { return activated_; }
    int numDiamonds() const { return numDiamonds_; }
    bool isAnimating() const { return isAnimating_; }
    BonusWindowPrize* prize() const { return prize_.get(); }

private:
    void findParts();

    bool activated_ = false;
    bool isAnimating_ = false;
    bool found_ = false;
    int numDiamonds_ = 0;
    wc::Ref<wc::GameObject> quiestionMark_, diamondIcon_;
    wc::Ref<wc::Text> diamondTF_;
    wc::Ref<BonusWindowPrize> prize_;
};

}  // namespace game
