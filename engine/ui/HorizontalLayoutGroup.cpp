/*
 * Registers the left-to-right row as a component type based on LayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace wc {

void HorizontalLayoutGroup::registerType() { TypeRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<LayoutGroup>(); }

}  // namespace wc
