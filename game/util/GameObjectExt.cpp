/*
 * Reads and writes object positions without the caller having to check for null. Single-axis
 * setters go through setLocal or setWorld, single-axis getters take one component of the
 * whole-vector getter, and child searches are handed to GameObjectHelper.
 */
#include "game/util/GameObjectExt.h"

#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
// The axis is 0, 1 or 2 for x, y or z. The position is read, changed on that axis and written
// back, so the other two are kept.
void setLocal(wc::GameObject* go, int axis, float v) {
    if (!go) return;
    wc::Vec3 p = go->transform()->localPosition();
    p[axis] = v;
    go->transform()->setLocalPosition(p);
}
// Works in world space: under an unrotated, unscaled parent at x 10, setting world x to 12 leaves
// local x at 2. Under a rotated parent one world axis can change several local ones.
void setWorld(wc::GameObject* go, int axis, float v) {
    if (!go) return;
    wc::Vec3 p = go->transform()->position();
    p[axis] = v;
    go->transform()->setPosition(p);
}
}  // namespace

void GameObjectExt::setX(wc::GameObject* go, float v) { setLocal(go, 0, v); }
void GameObjectExt::setY(wc::GameObject* go, float v) { setLocal(go, 1, v); }
void GameObjectExt::setZ(wc::GameObject* go, float v) { setLocal(go, 2, v); }
void GameObjectExt::setXYZ(wc::GameObject* go, const wc::Vec3& v) {
    if (go) go->transform()->setLocalPosition(v);
}
void GameObjectExt::setXW(wc::GameObject* go, float v) { setWorld(go, 0, v); }
void GameObjectExt::setYW(wc::GameObject* go, float v) { setWorld(go, 1, v); }
void GameObjectExt::setZW(wc::GameObject* go, float v) { setWorld(go, 2, v); }
void GameObjectExt::setXYZW(wc::GameObject* go, const wc::Vec3& v) {
    if (go) go->transform()->setPosition(v);
}

float GameObjectExt::getX(const wc::GameObject* go) { return getXYZ(go).x; }
float GameObjectExt::getY(const wc::GameObject* go) { return getXYZ(go).y; }
float GameObjectExt::getZ(const wc::GameObject* go) { return getXYZ(go).z; }
// A null object reads as the origin, so a result of zero does not prove that the object exists.
wc::Vec3 GameObjectExt::getXYZ(const wc::GameObject* go) {
    return go ? go->transform()->localPosition() : wc::Vec3(0);
}
float GameObjectExt::getXW(const wc::GameObject* go) { return getXYZW(go).x; }
float GameObjectExt::getYW(const wc::GameObject* go) { return getXYZW(go).y; }
float GameObjectExt::getZW(const wc::GameObject* go) { return getXYZW(go).z; }
wc::Vec3 GameObjectExt::getXYZW(const wc::GameObject* go) { return go ? go->transform()->position() : wc::Vec3(0); }

// Searches direct children only; grandchildren are not visited.
wc::GameObject* GameObjectExt::findChildByName(const wc::GameObject* go, const std::string& name) {
    return GameObjectHelper::getChildByName(go, name);
}
wc::GameObject* GameObjectExt::findChildByNamePrefix(const wc::GameObject* go, const std::string& prefix) {
    return GameObjectHelper::getChildByNamePrefix(go, prefix);
}

}  // namespace game
