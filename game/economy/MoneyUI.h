#pragma once
#include "engine/core/Component.h"

namespace wc {
class Text;
}

namespace game {

// The shop's coin counter: the text of its child "CoinsTF", written when the count changes.
class MoneyUI : public wc::Component {
public:
    void onStart() override;
    void onUpdate() override;

private:
    wc::Ref<wc::Text> coinsTF_;
    int shown_ = -1;
};

}  // namespace game
