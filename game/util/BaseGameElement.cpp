/*
 * Measures a scene object when it is wrapped and then gives access to its local position. The
 * constructor picks the measuring child, if there is one, and measure() fills the size and the z
 * offsets from it. These values are not refreshed later, so a change of scale or shape leaves them
 * as they were.
 */
#include "game/util/BaseGameElement.h"

#include <cctype>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/ObjectsPool.h"

namespace game {

namespace {
// Compares the first four characters in lower case, so "Phys", "PHYS_box" and "physics" match
// while "phy" is too short.
bool startsWithPhys(const std::string& name) {
    if (name.size() < 4) return false;
    std::string head = name.substr(0, 4);
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    return head == "phys";
}

// The object's own renderer when it has one, else every renderer below it.
wc::Bounds boundsOf(const wc::GameObject* go) {
    if (auto* own = go->getComponent<wc::Renderer>()) return own->bounds();
    return GameObjectHelper::getWorldBounds(go);
}
}  // namespace

BaseGameElement::BaseGameElement(wc::GameObject* obj) : baseEl(obj) {
    if (!obj) return;
    for (int i = 0; i < obj->childCount(); ++i)
        if (startsWithPhys(obj->child(i)->name())) {
            phys = obj->child(i);
            // Later matching siblings are ignored and keep their active state.
            break;
        }
    measure();
}

void BaseGameElement::measure() {
    wc::GameObject* go = baseEl.get();
    bool wasActive = go->activeSelf();
    // getWorldBounds skips inactive objects, so the object is switched on for the measurement and
    // put back to its earlier state at the end.
    go->setActive(true);
    wc::Bounds b;
    if (phys) {
        phys->setActive(true);
        b = boundsOf(phys.get());
        // The measuring child ends up inactive whatever its state was before.
        phys->setActive(false);
    } else {
        b = boundsOf(go);
    }
    physBounds = b.size();
    // World z is used because the bounds are in world space. With the object at z 10 and bounds
    // from 8 to 13, the offsets are -2 and 3.
    float z = go->transform()->position().z;
    physMinDZ = b.min().z - z;
    physMaxDZ = b.max().z - z;
    go->setActive(wasActive);
}

float BaseGameElement::x() const { return baseEl ? baseEl->transform()->localPosition().x : 0; }
float BaseGameElement::y() const { return baseEl ? baseEl->transform()->localPosition().y : 0; }
float BaseGameElement::z() const { return baseEl ? baseEl->transform()->localPosition().z : 0; }
void BaseGameElement::setX(float v) { setCoord(0, v); }
void BaseGameElement::setY(float v) { setCoord(1, v); }
void BaseGameElement::setZ(float v) { setCoord(2, v); }

// Reads the whole position and writes it back so the other two axes keep their values; without an
// object nothing happens.
void BaseGameElement::setCoord(int axis, float v) {
    if (!baseEl) return;
    wc::Vec3 p = baseEl->transform()->localPosition();
    p[axis] = v;
    baseEl->transform()->setLocalPosition(p);
}

void BaseGameElement::sendToPool(ObjectsPool& pool) {
    if (baseEl) pool.sendToPool(baseEl.get());
}

std::vector<wc::GameObject*> BaseGameElement::getAllMeshesFromObject(wc::GameObject* obj,
                                                                     std::vector<wc::GameObject*>* addToArr) {
    std::vector<wc::GameObject*> list = addToArr ? *addToArr : std::vector<wc::GameObject*>{};
    if (obj)
        for (wc::MeshFilter* f : obj->getComponentsInChildren<wc::MeshFilter>())
            if (f->sharedMesh()) list.push_back(f->gameObject());
    // The caller's list and the returned one end up equal, both holding the earlier entries
    // followed by the new ones.
    if (addToArr) *addToArr = list;
    return list;
}

}  // namespace game
