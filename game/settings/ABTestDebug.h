#pragma once
#include "engine/core/Component.h"

namespace wc {
class Text;
}

namespace game {

// A debug label with the A/B group and the reported build version, and the two debug
// buttons' actions.
class ABTestDebug : public wc::Component {
public:
    void onStart() override;
    void onUpdate() override;

    void onClearClick();
    void onChangeTestClick();

private:
    wc::Ref<wc::Text> versionLabel_;
};

}  // namespace game
