/*
 * Serves an int from memory after the first read; a stored -1 equals the unread marker and is
 * therefore fetched again each time.
 */
#include "game/core/CachedPrefInt.h"

#include "engine/save/Prefs.h"

namespace game {

int CachedPrefInt::get() {
    if (cache_ == -1) cache_ = wc::Prefs::getInt(key_, def_);
    return cache_;
}

void CachedPrefInt::set(int v) {
    cache_ = v;
    wc::Prefs::setInt(key_, v);
    wc::Prefs::save();
}

}  // namespace game
