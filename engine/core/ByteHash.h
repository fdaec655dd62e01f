#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace wc {

// FNV-1a over the bytes of plain values: a cheap fingerprint of what a frame or a cache
// was made from, compared against the last one to tell whether anything changed.
struct ByteHash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
};

}  // namespace wc
