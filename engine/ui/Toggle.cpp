/*
 * Keeps an on/off flag and mirrors it in the enabled state of a graphic; changes of the flag or
 * the graphic go through showState.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace wc {

void Toggle::registerType() {
    TypeRegistry::add<Toggle>("Toggle").base<Selectable>().field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic_);
}

void Toggle::showState() const {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOn(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Graphic* g) {
    graphic_.reset(g);
    showState();
}

void Toggle::onCreate() {
    Selectable::onCreate();
    showState();
}

void Toggle::onClick(const PointerEvent&) {
    isOn_ = !isOn_;
    // The graphic is switched before the listeners run, so they find the new state in place.
    showState();
    onValueChanged_.invoke(isOn_);
}

}  // namespace wc
