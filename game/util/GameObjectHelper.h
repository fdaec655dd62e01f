#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"

namespace game {

// Lookups by whole, case-sensitive name over direct children (or the active scene's roots),
// first match in order, inactive objects included; absence gives null. Many components find
// their parts this way at creation, so these rules are a contract with every template.
class GameObjectHelper {
public:
    static wc::GameObject* getChildByName(const wc::GameObject* parent, const std::string& name);
    static wc::GameObject* getChildByNamePrefix(const wc::GameObject* parent, const std::string& prefix);

    // The T on the first child of that name itself; null when that child lacks it, even if
    // a later sibling of the same name has one.
    template <class T> static T* getChildComponentByName(const wc::GameObject* parent, const std::string& name) {
        wc::GameObject* child = getChildByName(parent, name);
        return child ? child->getComponent<T>() : nullptr;
    }

    // Roots of the active scene only: neither other loaded scenes nor persistent objects.
    static wc::GameObject* getSceneObjectByName(const std::string& name);
    static wc::GameObject* getSceneObjectByNamePrefix(const std::string& prefix);
    static wc::GameObject* getActiveSceneObjectByNamePrefix(const std::string& prefix);
    static std::vector<wc::GameObject*> getSceneObjectsByNamePrefix(const std::string& prefix);

    // The object, then each child's whole subtree in sibling order; inactive ones included.
    static void SetLayerRecursively(wc::GameObject* go, int layer);
    static void SetTagRecursively(wc::GameObject* go, const std::string& tag);

    // Around every enabled renderer on an active object below `go`; the empty box at the
    // origin when there is none.
    static wc::Bounds getWorldBounds(const wc::GameObject* go);

    // Local (x, y, z) and world (xw, yw, zw) coordinates: set when a value is given, then read.
    static float x(wc::GameObject* go, std::optional<float> v = std::nullopt);
    static float y(wc::GameObject* go, std::optional<float> v = std::nullopt);
    static float z(wc::GameObject* go, std::optional<float> v = std::nullopt);
    static float xw(wc::GameObject* go, std::optional<float> v = std::nullopt);
    static float yw(wc::GameObject* go, std::optional<float> v = std::nullopt);
    static float zw(wc::GameObject* go, std::optional<float> v = std::nullopt);
};

}  // namespace game
