#pragma once
#include <climits>
#include <string>

namespace game {

// An int in the preference store, read on first use and written through with an
// immediate save. -1 in the cache means "not read yet"; the cache lives for the run.
class CachedPrefInt {
public:
    CachedPrefInt(std::string key, int def) : key_(std::move(key)), def_(def) {}

    int get();
    // The value now, without filling the cache.
    int peek() const;
    void set(int v);
    // Adds `n` and returns the sum, held within [lowest, INT_MAX]: a tampered save may
    // already sit at the edge of the range.
    int add(int n, int lowest = INT_MIN);
    // Forget the cached value (a new run reads the store again).
    void forget() { cache_ = -1; }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    int def_;
    int cache_ = -1;
};

}  // namespace game
