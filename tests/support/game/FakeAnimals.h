#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game::test {

// Stand-ins registered under an animal's type name while the animal itself is not in the
// build; once it is, its own type is used.
template <int N> struct FakeAnimal : wc::Component {};

inline wc::Component* addAnimal(wc::GameObject* go, const std::string& typeName) {
    if (!wc::TypeRegistry::find(typeName)) {
        if (typeName == "Eagle") wc::TypeRegistry::add<FakeAnimal<0>>(typeName);
        else if (typeName == "Elephant") wc::TypeRegistry::add<FakeAnimal<1>>(typeName);
        else if (typeName == "Bee") wc::TypeRegistry::add<FakeAnimal<2>>(typeName);
        else wc::TypeRegistry::add<FakeAnimal<3>>(typeName);
    }
    return go->addComponentByName(typeName);
}

}  // namespace game::test
