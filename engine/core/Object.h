#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wc {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Handle {
    Object* target = nullptr;
};
// While set, objects made get no id yet and are listed here in the order they are made
// (see ObjectBuilder::holdIds).
extern std::vector<Object*>* gMadeWithoutIds;
}  // namespace detail

// Base of scene objects and components: a name, a unique id and a destroyed flag that
// weak references observe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return id_; }
    const std::string& name() const { return name_; }
    virtual void setName(const std::string& n) { name_ = n; }

    // True from the moment destruction is requested (deferred) until the object is gone.
    bool isBeingDestroyed() const { return destroying_; }

    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

protected:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend struct ObjectBuilder;
    void markDestroying() { destroying_ = true; }
    // Refs read empty from here on.
    void releaseHandle() { handle_->target = nullptr; }
    void takeNextId();

    std::string name_;

private:
    std::shared_ptr<detail::Handle> handle_;
    int id_;
    bool destroying_ = false;
};

// A weak reference to an object or component: empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        reset(o.get());
    }

    void reset(T* p = nullptr) {
        if (p) {
            h_ = static_cast<const Object*>(p)->handle();
            p_ = p;
        } else {
            h_.reset();
            p_ = nullptr;
        }
    }

    T* get() const { return (h_ && h_->target) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    // True when the reference was set once and its target has since gone.
    bool expired() const { return h_ && !h_->target; }

private:
    std::shared_ptr<detail::Handle> h_;
    T* p_ = nullptr;
};

}  // namespace wc
