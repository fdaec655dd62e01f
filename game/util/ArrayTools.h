#pragma once
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

// Helpers over growable lists and fixed arrays. Random indices come from the engine's one
// random source, so these draws are part of the run's repeatable sequence.
class ArrayTools {
public:
    // For each index i in order, swaps it with an index drawn from the whole range (i and
    // earlier ones included): exactly one draw per element, none for an empty sequence.
    template <class T> static void RandomSort(std::span<T> items) {
        const int n = int(items.size());
        for (int i = 0; i < n; ++i) {
            int j = wc::Random::range(0, n);
            std::swap(items[i], items[j]);
        }
    }
    template <class T> static void RandomSort(std::vector<T>& items) { RandomSort(std::span<T>(items)); }

    // The caller guarantees at least one element.
    template <class T> static T& getRandomItem(std::span<T> items) { return items[wc::Random::range(0, int(items.size()))]; }
    template <class T> static T& getRandomItem(std::vector<T>& items) { return getRandomItem(std::span<T>(items)); }

    // The last / first element, removed; the type's default when the list is empty.
    template <class T> static T pop(std::vector<T>& items) {
        if (items.empty()) return T{};
        T v = std::move(items.back());
        items.pop_back();
        return v;
    }
    template <class T> static T shift(std::vector<T>& items) {
        if (items.empty()) return T{};
        T v = std::move(items.front());
        items.erase(items.begin());
        return v;
    }

    template <class T> static std::vector<T> Copy(std::span<const T> items) { return {items.begin(), items.end()}; }
    template <class T> static std::vector<T> Copy(const std::vector<T>& items) { return items; }

    template <class T> static void forEach(std::span<T> items, const std::function<void(T&)>& action) {
        for (auto& e : items) action(e);
    }
    template <class T> static void forEach(std::vector<T>& items, const std::function<void(T&)>& action) {
        forEach(std::span<T>(items), action);
    }

    template <class T> static std::string join(std::span<const T> items, const std::string& separator) {
        std::ostringstream out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out << separator;
            out << items[i];
        }
        return out.str();
    }
    template <class T> static std::string join(const std::vector<T>& items, const std::string& separator) {
        return join(std::span<const T>(items), separator);
    }
};

}  // namespace game
