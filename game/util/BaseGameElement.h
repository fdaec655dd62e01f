#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace game {

class ObjectsPool;

// Wraps one scene object and measures it once: the world bounds of its first child
// named "phys..." (any case), or of the object itself without one.
class BaseGameElement {
public:
    explicit BaseGameElement(wc::GameObject* obj);

    wc::Ref<wc::GameObject> baseEl;
    wc::Ref<wc::GameObject> phys;
    wc::Vec3 physBounds{0, 0, 0};  // full size
    float physMinDZ = 0;           // bounds' near and far z, relative to the object's position
    float physMaxDZ = 0;

    // Local coordinates of baseEl.
    float x() const;
    float y() const;
    float z() const;
    void setX(float v);
    void setY(float v);
    void setZ(float v);

    void sendToPool(ObjectsPool& pool);

    // Every object at or below `obj` with a mesh, appended to `addToArr` when given.
    static std::vector<wc::GameObject*> getAllMeshesFromObject(wc::GameObject* obj,
                                                               std::vector<wc::GameObject*>* addToArr = nullptr);

private:
    void measure();
    void setCoord(int axis, float v);
};

}  // namespace game
