#pragma once

namespace game {

class Gorilla;

// A giant enemy: a gorilla that tries to grab one asks it to strike back.
class IEnemyGiant {
public:
    virtual ~IEnemyGiant() = default;
    virtual bool canHitGorilla() = 0;
    virtual void hitGorilla(Gorilla* gorilla) = 0;
};

}  // namespace game
