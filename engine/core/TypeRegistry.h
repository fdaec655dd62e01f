#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace wc {

using FieldDesc = FieldDescOf<Component>;

// What the engine knows of a component type: its name, how to make one, and its fields
// (used alike to load templates, clone objects and write state dumps).
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldDesc> fields;
    const FieldDesc* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    template <class C, class M> TypeBuilder& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        for (auto& f : info_.fields)
            if (f.name == name) return *this;  // re-registration keeps the first
        info_.fields.push_back(makeField<Component, T>(name, member));
        return *this;
    }
    // Takes over the fields of an already registered base type.
    template <class B> TypeBuilder& base();

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    // Registers (or returns) the component type T under `name`, its class name.
    template <class T> static TypeBuilder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = slot(name, typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        return TypeBuilder<T>(info);
    }
    template <class E> static void enumeration(std::vector<std::pair<std::string, int>> names) {
        EnumTable<E>::names = std::move(names);
    }
    template <class E> static void enumeration(std::initializer_list<std::pair<const char*, E>> names) {
        EnumTable<E>::names.clear();
        for (auto& [n, v] : names) EnumTable<E>::names.emplace_back(n, int(v));
    }

    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* find(std::type_index t);
    static const TypeInfo* of(const Component* c) { return c ? find(typeid(*c)) : nullptr; }
    static std::unique_ptr<Component> create(const std::string& name);
    static std::vector<std::string> names();
    // Starts loading ahead the assets that component entries in this scene or template
    // data name in their asset fields (any depth). Reads only the data and the registry.
    static void loadAssetsAhead(const nlohmann::json& data);

private:
    static TypeInfo& slot(const std::string& name, std::type_index t);
};

template <class T> template <class B> TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    if (const TypeInfo* b = TypeRegistry::find(typeid(B)))
        for (auto& f : b->fields)
            if (!info_.field(f.name)) info_.fields.push_back(f);
    return *this;
}

template <class T> T* FieldIO<Ref<T>>::findFirst(GameObject* go) {
    if constexpr (std::is_same_v<T, Transform>) return go->transform();
    else return go->getComponent<T>();
}

}  // namespace wc
