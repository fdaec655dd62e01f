/*
 * Offers null-tolerant static shortcuts for positions and child lookup, keeping no state of its
 * own.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace game {

// Position shortcuts on an object: local (setX.., getX..) and world (setXW.., getXW..).
class GameObjectExt {
public:
    // Local setters change one axis relative to the parent and do nothing for a null object.
    static void setX(wc::GameObject* go, float v);
    static void setY(wc::GameObject* go, float v);
    static void setZ(wc::GameObject* go, float v);
    static void setXYZ(wc::GameObject* go, const wc::Vec3& v);
    // The W suffix means world space; for an object without a parent both spaces agree.
    static void setXW(wc::GameObject* go, float v);
    static void setYW(wc::GameObject* go, float v);
    static void setZW(wc::GameObject* go, float v);
    static void setXYZW(wc::GameObject* go, const wc::Vec3& v);

    // Getters return zero for a null object.
    static float getX(const wc::GameObject* go);
    static float getY(const wc::GameObject* go);
    static float getZ(const wc::GameObject* go);
    static wc::Vec3 getXYZ(const wc::GameObject* go);
    static float getXW(const wc::GameObject* go);
    static float getYW(const wc::GameObject* go);
    static float getZW(const wc::GameObject* go);
    static wc::Vec3 getXYZW(const wc::GameObject* go);

    // Both lookups return the first match in sibling order, or null when there is none or the
    // object is null.
    static wc::GameObject* findChildByName(const wc::GameObject* go, const std::string& name);
    static wc::GameObject* findChildByNamePrefix(const wc::GameObject* go, const std::string& prefix);
};

}  // namespace game
