#pragma once
#include "engine/render/PropertySet.h"

namespace wc {

// Values that override a renderer's materials for that renderer only; the shared
// materials are never touched. Set on a renderer with Renderer::setPropertyBlock, which
// copies the values (set it again after changing the block).
class MaterialPropertyBlock : public PropertySet {
public:
    bool isEmpty() const { return empty(); }
    float getFloat(const std::string& n) const {
        const PropertyValue* p = find(n);
        return p ? p->v.x : 0.f;
    }
    Vec4 getVector(const std::string& n) const {
        const PropertyValue* p = find(n);
        return p ? p->v : Vec4(0);
    }
    Color getColor(const std::string& n) const { return Color::fromVec(getVector(n)); }
    int getInt(const std::string& n) const { return int(getFloat(n)); }
};

}  // namespace wc
