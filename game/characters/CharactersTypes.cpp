#include "game/characters/CharactersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/EnemiesTruck.h"
#include "game/characters/RamEnemy.h"

namespace game {

void registerCharactersTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<Character>("Character").field("isGood", &Character::isGood);
    TypeRegistry::add<EnemiesTruck>("EnemiesTruck");
    TypeRegistry::add<RamEnemy>("RamEnemy");
}

}  // namespace game
