/*
 * Pushes float stereo to an SDL output in queue mode, with no audio callback. open() starts SDL's
 * audio only if it is not running yet, primes the queue and starts playback; queue() then tops it
 * up and does nothing while no device is open. close() undoes only what open() did, so it also
 * serves a failed open() and may be called twice.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace wc {

bool AudioDevice::open(int rate) {
    if (dev_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warn(std::string("audio: no sound output (") + SDL_GetError() + "); running silent");
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // With no changes allowed, SDL converts to the hardware's format itself, so `have` needs no
    // check.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev_) {
        Log::warn(std::string("audio: no sound output (") + SDL_GetError() + "); running silent");
        close();
        return false;
    }
    rate_ = rate;
    // A little silence ahead absorbs the unevenness of frame times.
    std::vector<float> lead(size_t(rate / 20) * 2, 0.f);
    // 50 ms: 2205 frames at 44100 Hz, two floats each.
    SDL_QueueAudio(dev_, lead.data(), Uint32(lead.size() * sizeof(float)));
    SDL_PauseAudioDevice(dev_, 0);
    Log::info(std::string("audio: output on ") + SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::close() {
    if (dev_) SDL_CloseAudioDevice(dev_);
    dev_ = 0;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

void AudioDevice::queue(const std::vector<float>& stereo) {
    if (!dev_ || stereo.empty()) return;
    // Doubling after the division keeps this even, so a cut starts on a left sample: 17640 floats
    // at 44100 Hz.
    const size_t marginFloats = size_t(rate_ / 5) * 2;  // 0.2 s
    if (SDL_GetQueuedAudioSize(dev_) > marginFloats * sizeof(float)) return;
    // After a stall only the end of the long chunk is worth hearing.
    size_t from = stereo.size() > marginFloats ? stereo.size() - marginFloats : 0;
    SDL_QueueAudio(dev_, stereo.data() + from, Uint32((stereo.size() - from) * sizeof(float)));
}

void AudioDevice::setPaused(bool paused) {
    if (dev_) SDL_PauseAudioDevice(dev_, paused ? 1 : 0);
}

}  // namespace wc
