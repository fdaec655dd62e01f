#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

class Texture;

enum class PropertyKind { Float, Int, Color, Vector, VectorArray, Texture };

// One shader property value. Textures carry their offset and scale (uv = uv * scale +
// offset).
struct PropertyValue {
    PropertyKind kind = PropertyKind::Float;
    Vec4 v{0};  // float and int in x; colour and vector in xyzw
    std::vector<Vec4> array;
    std::shared_ptr<Texture> texture;
    Vec2 offset{0, 0}, scale{1, 1};
};

// Named shader inputs, shared by materials and per-renderer property blocks.
class PropertySet {
public:
    static constexpr int kMaxArray = 100;

    void setFloat(const std::string& n, float f) { set(n, PropertyKind::Float, Vec4(f, 0, 0, 0)); }
    void setInt(const std::string& n, int i) { set(n, PropertyKind::Int, Vec4(float(i), 0, 0, 0)); }
    void setColor(const std::string& n, const Color& c) { set(n, PropertyKind::Color, c.vec()); }
    void setVector(const std::string& n, const Vec4& v) { set(n, PropertyKind::Vector, v); }
    // At most kMaxArray entries are kept (one log line when more are given).
    void setVectorArray(const std::string& n, const std::vector<Vec4>& a);
    void setTexture(const std::string& n, std::shared_ptr<Texture> t);
    void setTextureOffset(const std::string& n, const Vec2& o);
    void setTextureScale(const std::string& n, const Vec2& s);

    bool has(const std::string& n) const { return values_.count(n) != 0; }
    const PropertyValue* find(const std::string& n) const;
    void remove(const std::string& n) {
        if (values_.erase(n)) touch();
    }
    void clear() {
        if (!values_.empty()) touch();
        values_.clear();
    }
    bool empty() const { return values_.empty(); }
    const std::map<std::string, PropertyValue>& values() const { return values_; }

    // Changes whenever a value does (setting the same value again keeps it); a copy keeps
    // its source's stamp until either changes. Lets a still screen notice changed looks.
    unsigned stamp() const { return stamp_; }

private:
    PropertyValue& put(const std::string& n, PropertyKind k);
    void set(const std::string& n, PropertyKind k, const Vec4& v);
    void touch() { stamp_ = ++stamps_; }
    std::map<std::string, PropertyValue> values_;
    unsigned stamp_ = 0;
    static inline unsigned stamps_ = 0;
};

}  // namespace wc
