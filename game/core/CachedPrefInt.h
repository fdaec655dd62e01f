#pragma once
#include <string>

namespace game {

// An int in the preference store, read on first use and written through with an
// immediate save. -1 in the cache means "not read yet"; the cache lives for the run.
class CachedPrefInt {
public:
    CachedPrefInt(std::string key, int def) : key_(std::move(key)), def_(def) {}

    int get();
    void set(int v);
    // Forget the cached value (a new run reads the store again).
    void forget() { cache_ = -1; }
    const std::string& key() const { return key_; }

private:
    std::string key_;
    int def_;
    int cache_ = -1;
};

}  // namespace game
