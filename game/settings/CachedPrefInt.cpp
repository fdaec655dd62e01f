/*
 * Keeps one preference in memory, with every change going through set so that cache and store
 * agree.
 */
#include "game/settings/CachedPrefInt.h"

#include <algorithm>

#include "engine/save/Prefs.h"

namespace game {

int CachedPrefInt::get() {
    if (cache_ == -1) cache_ = wc::Prefs::getInt(key_, def_);
    return cache_;
}

int CachedPrefInt::peek() const { return cache_ == -1 ? wc::Prefs::getInt(key_, def_) : cache_; }

int CachedPrefInt::add(int n, int lowest) {
    // Summed as long long, so INT_MAX plus 1 is held at INT_MAX instead of overflowing.
    long long sum = get() + static_cast<long long>(n);
    set(int(std::clamp<long long>(sum, lowest, INT_MAX)));
    return cache_;
}

void CachedPrefInt::set(int v) {
    cache_ = v;
    wc::Prefs::setInt(key_, v);
    wc::Prefs::save();
}

}  // namespace game
