/*
 * Registers the type with LayoutGroup as its base, adding no fields.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace wc {

void VerticalLayoutGroup::registerType() { TypeRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup").base<LayoutGroup>(); }

}  // namespace wc
