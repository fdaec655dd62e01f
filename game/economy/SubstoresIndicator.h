#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Store;
class SubstoreIndicator;

// The row of page dots of the shown store, copied from the child "BaseIndicator" into a
// container "IndicatorsContainer"; rebuilt when the store changes, once it stops sliding.
class SubstoresIndicator : public wc::Component {
public:
    float indicatorsOffset = 35;

    static SubstoresIndicator* current() { return current_.get(); }
    static void resetStatics() { current_.reset(); }

    const std::vector<wc::Ref<SubstoreIndicator>>& activeIndicators() const { return activeIndicators_; }
    wc::GameObject* container() const { return inicatorsCont_.get(); }
    void rebuild();

    void onCreate() override;
    void onEnable() override { rebuild(); }
    void onUpdate() override;
    void onDestroy() override;

private:
    wc::Ref<SubstoreIndicator> baseSubstoreIndicator_;
    wc::Ref<wc::GameObject> inicatorsCont_;
    std::vector<wc::Ref<SubstoreIndicator>> activeIndicators_;
    wc::Ref<Store> lastActiveStore_;

    static inline wc::Ref<SubstoresIndicator> current_;
};

}  // namespace game
