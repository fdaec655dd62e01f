#pragma once
#include <string>

#include "engine/core/Component.h"

namespace wc {

class Button;
class Image;
class Text;

// The logic of the sample screen (content/scenes/UISample.json): each click of the button
// writes the click count into the label and fills the bar by one step.
class UISampleScreen final : public Component {
public:
    static void registerType();

    int clicks() const { return clicks_; }

    void onCreate() override;
    void onDestroy() override;

private:
    void clicked();

    Ref<Button> button_;
    Ref<Text> label_;
    Ref<Image> bar_;
    std::string clickedText_ = "Clicked ";
    float barStep_ = 0.1f;
    int clicks_ = 0;
    int listener_ = 0;
};

}  // namespace wc
