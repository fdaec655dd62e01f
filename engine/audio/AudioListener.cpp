/*
 * Keeps a shared list of enabled listeners in the order they were enabled; when the front one is
 * disabled, the next in line becomes current.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace wc {

void AudioListener::registerType() { TypeRegistry::add<AudioListener>("AudioListener"); }

void AudioListener::onEnable() { active_.push_back(this); }
void AudioListener::onDisable() { active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end()); }
AudioListener* AudioListener::current() { return active_.empty() ? nullptr : active_.front(); }

}  // namespace wc
