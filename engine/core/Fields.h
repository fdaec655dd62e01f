#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

using json = nlohmann::json;
class GameObject;
class Component;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Color, Enum, List, Record, ObjectRef, ComponentRef, Asset };

// State of one load of a scene or template: where errors are reported and how
// references by path are resolved once the whole tree exists.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::function<GameObject*(const std::string&)> resolve;
    std::vector<std::function<void()>> deferred;
    int errors = 0;
    void error(const std::string& msg);
    // A problem of a table every file shares (a layer name missing from a broken layer
    // table): logged once a run, by the first file that meets it.
    void sharedError(const std::string& msg);
    // The deferred steps from `first` on write into the field at `field`. A field read
    // again in the same load (a template value, then an override) drops its earlier
    // steps: the last value wins, and a re-read list may have freed their targets.
    void claim(const void* field, size_t first);

private:
    std::vector<const void*> deferredField_;
    std::unordered_map<const void*, std::pair<size_t, size_t>> claims_;
};

// Old-to-new pointers of a clone; references outside the cloned tree stay as they are.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    template <class T> T* remap(T* p) const {
        if (!p) return nullptr;
        auto it = map.find(static_cast<const Object*>(p));
        return it == map.end() ? p : static_cast<T*>(it->second);
    }
};

// Path of an object from its root ("Root/Child"), for references in dumps and logs.
std::string objectPath(const GameObject* go);
// Resolves "path" or "path:Type" (the type by registered name) from a GameObject.
Component* findComponentByTypeName(GameObject* go, const std::string& typeName);
std::string registeredTypeName(const Component* c);

template <class T> struct EnumTable {
    static inline std::vector<std::pair<std::string, int>> names;
};

template <class R> struct RecordBuilder;

// Reading, writing and copying one field type. Specialised below for every supported
// kind; records are structs with `static void describe(RecordBuilder<R>&)`.
template <class T, class Enable = void> struct FieldIO;

template <> struct FieldIO<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static void read(bool& v, const json& j, LoadContext& c) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0;
        else c.error("expected a bool");
    }
    static json write(const bool& v) { return v; }
    static void copy(const bool& s, bool& d, const CloneMap&) { d = s; }
};

namespace detail {
// A JSON number as a T: one outside T's range gives a line and the nearest value of T
// (a float-to-int or double-to-float conversion out of range would be undefined).
template <class T> T numberAs(const json& j, LoadContext& c) {
    using L = std::numeric_limits<T>;
    auto clamped = [&](T to) {
        c.error("number " + j.dump() + " is out of range; " + std::to_string(to) + " used");
        return to;
    };
    if constexpr (std::is_floating_point_v<T>) {
        double d = j.get<double>();
        if (std::fabs(d) > double(L::max())) return clamped(d < 0 ? L::lowest() : L::max());
        return T(d);
    } else {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            return u > uint64_t(L::max()) ? clamped(L::max()) : T(u);
        }
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if (i < 0 && (!L::is_signed || i < int64_t(L::lowest()))) return clamped(L::lowest());
            if (i > 0 && uint64_t(i) > uint64_t(L::max())) return clamped(L::max());
            return T(i);
        }
        double d = std::trunc(j.get<double>());
        // 2^digits is exact in a double, so the upper test does not round.
        if (d < double(L::lowest())) return clamped(L::lowest());
        if (d >= std::ldexp(1.0, L::digits)) return clamped(L::max());
        return T(d);
    }
}
}  // namespace detail

template <class T> struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = std::is_floating_point_v<T> ? FieldKind::Float : FieldKind::Int;
    static void read(T& v, const json& j, LoadContext& c) {
        if (j.is_number()) v = detail::numberAs<T>(j, c);
        else if (j.is_boolean()) v = T(j.get<bool>());
        else c.error("expected a number");
    }
    static json write(const T& v) { return v; }
    static void copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <> struct FieldIO<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static void read(std::string& v, const json& j, LoadContext& c) {
        if (j.is_string()) v = j.get<std::string>();
        else c.error("expected a string");
    }
    static json write(const std::string& v) { return v; }
    static void copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

namespace detail {
template <int N> bool readFloats(float* out, const json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != size_t(N)) {
        c.error("expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) {
            c.error("expected numbers");
            return false;
        }
        out[i] = numberAs<float>(j[i], c);
    }
    return true;
}
}  // namespace detail

template <glm::length_t N> struct FieldIO<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr FieldKind kind = N == 2 ? FieldKind::Vec2 : N == 3 ? FieldKind::Vec3 : FieldKind::Vec4;
    static void read(V& v, const json& j, LoadContext& c) {
        float f[N];
        if (detail::readFloats<N>(f, j, c))
            for (int i = 0; i < N; ++i) v[i] = f[i];
    }
    static json write(const V& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void copy(const V& s, V& d, const CloneMap&) { d = s; }
};

template <> struct FieldIO<Vec2i> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static void read(Vec2i& v, const json& j, LoadContext& c) {
        float f[2];
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            v = Vec2i(detail::numberAs<int>(j[0], c), detail::numberAs<int>(j[1], c));
        else detail::readFloats<2>(f, j, c);  // reports the shape
    }
    static json write(const Vec2i& v) { return json::array({v.x, v.y}); }
    static void copy(const Vec2i& s, Vec2i& d, const CloneMap&) { d = s; }
};

// Quaternions are written as Euler angles in degrees.
template <> struct FieldIO<Quat> {
    static constexpr FieldKind kind = FieldKind::Quat;
    static void read(Quat& v, const json& j, LoadContext& c);
    static json write(const Quat& v);
    static void copy(const Quat& s, Quat& d, const CloneMap&) { d = s; }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldIO<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static void read(Color& v, const json& j, LoadContext& c);
    static json write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    static void copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

// Enums by registered name (TypeRegistry::enumeration), or by number.
template <class E> struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static void read(E& v, const json& j, LoadContext& c) {
        if (j.is_number_integer()) {
            // Only a value the enum names: any other would be an invalid enum value.
            int n = detail::numberAs<int>(j, c);
            for (auto& [name, val] : EnumTable<E>::names)
                if (val == n) {
                    v = E(n);
                    return;
                }
            if (EnumTable<E>::names.empty()) {
                v = E(n);
                return;
            }
            c.error("enum value " + j.dump() + " is not one of the named values");
            return;
        }
        if (j.is_string()) {
            for (auto& [n, val] : EnumTable<E>::names)
                if (n == j.get<std::string>()) {
                    v = E(val);
                    return;
                }
        }
        c.error("unknown enum value " + j.dump());
    }
    static json write(const E& v) {
        for (auto& [n, val] : EnumTable<E>::names)
            if (val == int(v)) return n;
        return int(v);
    }
    static void copy(const E& s, E& d, const CloneMap&) { d = s; }
};

// A field kind whose values name assets: `ahead(value)` starts loading them (see makeField).
template <class M> concept NamesAssets = requires(const json& j) { FieldIO<M>::ahead(j); };

template <class E> struct FieldIO<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static void ahead(const json& j)
        requires NamesAssets<E>
    {
        if (j.is_array())
            for (const auto& e : j) FieldIO<E>::ahead(e);
    }
    static void read(std::vector<E>& v, const json& j, LoadContext& c) {
        if (!j.is_array()) {
            c.error("expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldIO<E>::read(v[i], j[i], c);
    }
    static json write(const std::vector<E>& v) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldIO<E>::write(e));
        return a;
    }
    static void copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& m) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldIO<E>::copy(s[i], d[i], m);
    }
};

template <class T> struct FieldIO<AssetRef<T>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static void read(AssetRef<T>& v, const json& j, LoadContext& c) {
        if (j.is_null()) v = AssetRef<T>();
        else if (j.is_string()) {
            v.setPath(j.get<std::string>());
            // Objects being built name what their first frames use: start on it now.
            Assets::loadAhead<T>(v.path());
        }
        else c.error("expected an asset path");
    }
    static void ahead(const json& j) {
        if (j.is_string()) Assets::loadAhead<T>(j.get<std::string>());
    }
    static json write(const AssetRef<T>& v) { return v.path().empty() ? json() : json(v.path()); }
    static void copy(const AssetRef<T>& s, AssetRef<T>& d, const CloneMap&) { d = s; }
};

// References: "Path/To/Object" or "Path/To/Object:TypeName", resolved after the tree of
// the scene or template is built; null for none.
json writeRef(const Object* o);
Object* resolveRef(GameObject* go, const std::string& typeName, bool wantObject, bool wantTransform);

template <class T> struct FieldIO<Ref<T>> {
    static constexpr FieldKind kind = std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static void read(Ref<T>& v, const json& j, LoadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            c.error("expected a reference path");
            return;
        }
        std::string s = j.get<std::string>();
        std::string where = c.objectPath;
        c.deferred.push_back([&v, s, where, &c] {
            std::string path = s, type;
            if (size_t colon = s.rfind(':'); colon != std::string::npos) {
                path = s.substr(0, colon);
                type = s.substr(colon + 1);
            }
            GameObject* go = c.resolve ? c.resolve(path) : nullptr;
            T* target = nullptr;
            if (go) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    target = go;
                } else {
                    Object* o = resolveRef(go, type, false, false);
                    if (!type.empty()) target = dynamic_cast<T*>(o);
                    else target = findFirst(go);
                }
            }
            if (!target) {
                std::string saved = c.objectPath;
                c.objectPath = where;
                c.error("reference \"" + s + "\" does not resolve");
                c.objectPath = saved;
            }
            v.reset(target);
        });
    }
    static T* findFirst(GameObject* go);
    static json write(const Ref<T>& v) { return writeRef(v.get()); }
    static void copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) { d.reset(m.remap(s.get())); }
};

// A type-erased description of one field of a struct or component.
template <class Owner> struct FieldDescOf {
    std::string name;
    FieldKind kind;
    std::function<void(Owner&, const json&, LoadContext&)> read;
    std::function<json(const Owner&)> write;
    std::function<void(const Owner&, Owner&, const CloneMap&)> copy;
    // Starts loading the assets a value names (only for kinds that name assets).
    std::function<void(const json&)> ahead;
};

template <class Owner, class Target, class C, class M>
FieldDescOf<Owner> makeField(const std::string& name, M C::*member) {
    FieldDescOf<Owner> f;
    f.name = name;
    f.kind = FieldIO<M>::kind;
    f.read = [member](Owner& o, const json& j, LoadContext& c) {
        M& field = static_cast<Target&>(o).*member;
        size_t first = c.deferred.size();
        FieldIO<M>::read(field, j, c);
        c.claim(&field, first);
    };
    f.write = [member](const Owner& o) { return FieldIO<M>::write(static_cast<const Target&>(o).*member); };
    f.copy = [member](const Owner& s, Owner& d, const CloneMap& m) {
        FieldIO<M>::copy(static_cast<const Target&>(s).*member, static_cast<Target&>(d).*member, m);
    };
    if constexpr (NamesAssets<M>) f.ahead = [](const json& j) { FieldIO<M>::ahead(j); };
    return f;
}

template <class R> struct RecordBuilder {
    std::vector<FieldDescOf<R>> fields;
    template <class C, class M> RecordBuilder& field(const std::string& name, M C::*member) {
        fields.push_back(makeField<R, R>(name, member));
        return *this;
    }
};

template <class R> concept Describable = requires(RecordBuilder<R>& b) { R::describe(b); };

template <Describable R> struct FieldIO<R> {
    static constexpr FieldKind kind = FieldKind::Record;
    static const std::vector<FieldDescOf<R>>& fields() {
        static const std::vector<FieldDescOf<R>> f = [] {
            RecordBuilder<R> b;
            R::describe(b);
            return b.fields;
        }();
        return f;
    }
    static void read(R& v, const json& j, LoadContext& c) {
        if (!j.is_object()) {
            c.error("expected a record object");
            return;
        }
        for (auto& f : fields())
            if (auto it = j.find(f.name); it != j.end()) f.read(v, *it, c);
        for (auto& [k, _] : j.items()) {
            bool known = false;
            for (auto& f : fields()) known = known || f.name == k;
            if (!known) c.error("unknown record field \"" + k + "\"");
        }
    }
    static json write(const R& v) {
        json o = json::object();
        for (auto& f : fields()) o[f.name] = f.write(v);
        return o;
    }
    static void copy(const R& s, R& d, const CloneMap& m) {
        for (auto& f : fields()) f.copy(s, d, m);
    }
};

}  // namespace wc
