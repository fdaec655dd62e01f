#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace game {

// One event of the animal hub: listeners are an object with one of its methods. The same
// listener may be added more than once and is then called once per addition; removing
// takes the most recently added equal entry. A raise calls the listeners subscribed at
// that moment in subscription order; a listener whose object is gone is skipped.
template <class... Args>
class AnimalEvent {
public:
    template <class T> void add(T* owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<wc::Object, T>, "listeners are scene objects or components");
        if (!owner || !method) return;
        wc::Ref<T> ref(owner);
        entries_.push_back({wc::Ref<wc::Object>(owner), owner, typeid(T), keyOf(method),
                            [ref, method](Args... a) {
                                if (T* o = ref.get()) (o->*method)(a...);
                            }});
    }
    template <class T> void remove(T* owner, void (T::*method)(Args...)) {
        const Key k = keyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->ownerKey == owner && it->type == std::type_index(typeid(T)) && it->key == k) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    void raise(Args... args) {
        if (entries_.empty()) return;
        // Listeners added or removed by a listener change only later raises.
        std::vector<Entry> now = entries_;
        for (Entry& e : now)
            if (e.owner) e.call(args...);
        prune();
    }
    // Live listeners.
    int count() const {
        return int(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
    }
    void clear() { entries_.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M> static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "method pointer too wide");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void prune() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.owner; }),
                       entries_.end());
    }
    struct Entry {
        wc::Ref<wc::Object> owner;
        const void* ownerKey;
        std::type_index type;
        Key key;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
};

}  // namespace game
