/*
 * Registers the screen's references and settings as fields, then counts clicks from onCreate,
 * which adds the listener, until onDestroy, which removes it by the kept id.
 */
#include "engine/ui/samples/UISampleScreen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wc {

void UISampleScreen::registerType() {
    TypeRegistry::add<UISampleScreen>("UISampleScreen")
        .field("button", &UISampleScreen::button_)
        .field("label", &UISampleScreen::label_)
        .field("bar", &UISampleScreen::bar_)
        .field("clickedText", &UISampleScreen::clickedText_)
        .field("barStep", &UISampleScreen::barStep_);
}

void UISampleScreen::onCreate() {
    if (Button* b = button_.get()) listener_ = b->onClick().addListener([this] { clicked(); });
}

void UISampleScreen::onDestroy() {
    // The listener captures a raw this, so it must leave the button before this component goes; a
    // button already gone needs no removal.
    if (Button* b = button_.get()) b->onClick().removeListener(listener_);
}

void UISampleScreen::clicked() {
    ++clicks_;
    if (Text* t = label_.get()) t->setText(clickedText_ + std::to_string(clicks_));
    if (Image* i = bar_.get()) i->setFillAmount(i->fillAmount() + barStep_);
}

}  // namespace wc
