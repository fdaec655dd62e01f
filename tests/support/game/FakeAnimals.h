#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"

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

// A gorilla placed at a call point, as the hub reports it.
inline void landGorilla(const wc::Vec3& pos) {
    wc::GameObject* go = wc::GameObject::create("Gorilla");
    go->transform()->setPosition(pos);
    CalledAnimal* gorilla = go->addComponent<CalledAnimal>();
    gorilla->animalType = AnimalType::Gorilla;
    AnimalsEventsManager::TriggerManager::TriggerGorillaSpawn(gorilla);
}

}  // namespace game::test
