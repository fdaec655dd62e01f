/*
 * Keeps shader inputs by name and takes a new stamp when one is written, which lets others notice
 * a change without comparing values. Plain values and arrays are compared with the stored ones
 * first, so repeating them costs no stamp.
 */
#include "engine/render/PropertySet.h"

#include "engine/core/Log.h"

namespace wc {

// Only the kind is replaced; the entry's other fields keep what they held.
PropertyValue& PropertySet::put(const std::string& n, PropertyKind k) {
    touch();
    PropertyValue& p = values_[n];
    p.kind = k;
    return p;
}

void PropertySet::set(const std::string& n, PropertyKind k, const Vec4& v) {
    auto it = values_.find(n);
    // The kind counts too: float 1 and int 1 store the same vector but differ.
    if (it != values_.end() && it->second.kind == k && it->second.v == v) return;
    put(n, k).v = v;
}

void PropertySet::setVectorArray(const std::string& n, const std::vector<Vec4>& a) {
    auto it = values_.find(n);
    if (it != values_.end() && it->second.kind == PropertyKind::VectorArray && it->second.array == a) return;
    PropertyValue& p = put(n, PropertyKind::VectorArray);
    if (int(a.size()) > kMaxArray) {
        Log::warn(strf("property %s: %zu vectors, only the first %d are kept", n.c_str(), a.size(), kMaxArray));
        p.array.assign(a.begin(), a.begin() + kMaxArray);
    } else {
        p.array = a;
    }
}

void PropertySet::setTexture(const std::string& n, std::shared_ptr<Texture> t) {
    auto it = values_.find(n);
    // An existing texture entry is kept, so its offset and scale survive a new texture, and the
    // three may be set in any order.
    if (it == values_.end() || it->second.kind != PropertyKind::Texture) put(n, PropertyKind::Texture);
    touch();
    values_[n].texture = std::move(t);
}

void PropertySet::setTextureOffset(const std::string& n, const Vec2& o) {
    auto it = values_.find(n);
    if (it == values_.end() || it->second.kind != PropertyKind::Texture) put(n, PropertyKind::Texture);
    touch();
    values_[n].offset = o;
}

void PropertySet::setTextureScale(const std::string& n, const Vec2& s) {
    auto it = values_.find(n);
    if (it == values_.end() || it->second.kind != PropertyKind::Texture) put(n, PropertyKind::Texture);
    touch();
    values_[n].scale = s;
}

// The pointer leads into the map and dies when the entry is removed.
const PropertyValue* PropertySet::find(const std::string& n) const {
    auto it = values_.find(n);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace wc
