#pragma once
#include <vector>

namespace wc {

// The enabled components of one type, in the order they were enabled: each adds itself
// when enabled and removes itself when disabled or destroyed.
template <class T> class LiveList {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
    static void add(T* c) { items().push_back(c); }
    static void remove(T* c) { std::erase(items(), c); }
};

}  // namespace wc
