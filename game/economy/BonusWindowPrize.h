#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SlotController;

// The bonus key window's prize: one picture per prize skin plus "MoneyPrize", placed in a
// slot at most once per window and shown when that slot opens.
class BonusWindowPrize : public wc::Component {
public:
    static constexpr const char* kMoneyPrize = "MoneyPrize";

    void initInSlot(SlotController* slot, const std::string& forceItemName);
    const std::string& itemName() const { return itemName_; }
    SlotController* slot() const { return slot_.get(); }
    const std::vector<std::string>& prizesItemsNames();
    bool hasPicture(const std::string& name);

    void onStart() override { registerPictures(); }

private:
    void registerPictures();

    bool registered_ = false;
    std::string itemName_;
    wc::Ref<SlotController> slot_;
    std::vector<std::string> prizesItemsNames_;
    std::map<std::string, wc::Ref<wc::GameObject>> prizesObjects_;
};

}  // namespace game
