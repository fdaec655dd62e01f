/*
 * Registers the button as a component type with Selectable as its base.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace wc {

void Button::registerType() { TypeRegistry::add<Button>("Button").base<Selectable>(); }

}  // namespace wc
