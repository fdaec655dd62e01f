/*
 * Reads sound groups and playlists from JSON and hands out their rendered samples. load() takes
 * the groups first, because each playlist clip must name one of them. samples() looks in the
 * cache, then among the worker's finished renders, and otherwise renders on the calling thread.
 * The worker started by renderAhead() has its own copies of the synths and shares only the Ahead
 * object, under its mutex; cache_ has no lock and belongs to the calling thread.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/JsonLoad.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace wc {

using json = nlohmann::json;

namespace {
using Key = std::pair<std::string, int>;

// Depends only on name and variation, so the worker and samples() render the same noise for the
// same key. The sum is unsigned and may wrap. std::hash differs between standard libraries, and
// the noise with it.
uint32_t seedFor(const std::string& group, int variation) {
    return uint32_t(std::hash<std::string>{}(group)) * 2654435761u + uint32_t(variation) + 1;
}

bool fail(std::string& err, const std::string& why) {
    err = why;
    return false;
}

bool readGroup(const std::string& name, const json& j, SoundGroup& g, std::string& err) {
    g.name = name;
    if (!j.is_object()) return fail(err, "must be an object");
    if (!readMember(j, "volume", g.volume, err) || !readMember(j, "positioned", g.positioned, err) ||
        !readMember(j, "minDistance", g.minDistance, err) || !readMember(j, "maxDistance", g.maxDistance, err) ||
        !readMember(j, "loop", g.loop, err))
        return false;
    if (j.contains("pitch")) {
        const json& p = j["pitch"];
        if (p.is_number()) {
            // A single number makes both ends equal, so the pitch does not vary.
            g.pitchMin = g.pitchMax = p.get<float>();
        } else if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
            g.pitchMin = p[0].get<float>();
            g.pitchMax = p[1].get<float>();
        } else {
            return fail(err, "\"pitch\" must be a number or [low, high]");
        }
        // The mixer divides by the pitch, so zero must not get through.
        if (g.pitchMin <= 0 || g.pitchMax < g.pitchMin) return fail(err, "\"pitch\" must be above 0, low to high");
    }
    // The strict order keeps the falloff in Mixer::gains from dividing by zero when the two
    // distances meet.
    if (g.minDistance <= 0 || g.maxDistance <= g.minDistance) return fail(err, "distances must be 0 < min < max");
    if (!j.contains("variations") || !j["variations"].is_array() || j["variations"].empty())
        return fail(err, "needs a list of variations");
    for (auto& v : j["variations"]) {
        Synth s;
        if (!Synth::fromJson(v, s, err)) return false;
        g.variations.push_back(s);
    }
    return true;
}

bool readPlaylist(const std::string& name, const json& j, const std::map<std::string, SoundGroup>& groups, Playlist& p,
                  std::string& err) {
    p.name = name;
    if (!j.is_object() || !j.contains("clips") || !j["clips"].is_array() || j["clips"].empty())
        return fail(err, "needs \"clips\", a list of group names");
    if (!readMember(j, "volume", p.volume, err)) return false;
    for (auto& c : j["clips"]) {
        // Checked here so that renderAhead() can look clips up with at().
        if (!c.is_string() || !groups.count(c.get<std::string>())) return fail(err, "no group " + c.dump());
        p.clips.push_back(c.get<std::string>());
    }
    return true;
}
}  // namespace

// The mutex guards the job list, the results, both keys and the stop flag. The rate is set before
// the thread starts and not changed afterwards.
struct SoundBank::Ahead {
    struct Job {
        Key key;
        Synth synth;
    };
    int rate = 0;
    std::mutex m;
    std::deque<Job> jobs;
    std::map<Key, Samples> ready;
    // `current` is the key being rendered while the lock is open; `dropped` is one the caller made
    // itself in the meantime.
    std::optional<Key> current, dropped;
    bool stop = false;
    std::thread thread;

    // The flag is read between jobs, so this waits for the render in hand at most. The join must
    // come before the members go, as the worker uses them through a raw pointer.
    ~Ahead() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        if (thread.joinable()) thread.join();
    }

    void run() {
        std::unique_lock<std::mutex> lock(m);
        while (!stop && !jobs.empty()) {
            Job job = std::move(jobs.front());
            jobs.pop_front();
            current = job.key;
            // Rendering is the slow part; with the lock open, samples() can get in meanwhile.
            lock.unlock();
            auto s = toSamples(job.synth.render(rate, seedFor(job.key.first, job.key.second)));
            lock.lock();
            if (dropped != job.key) ready[job.key] = std::move(s);
            current.reset();
        }
    }
};

void SoundBank::renderAhead(int rate) {
    // Ends an earlier worker first; results of its that nobody fetched are lost and queued again
    // below.
    ahead_.reset();
    auto a = std::make_shared<Ahead>();
    a->rate = rate;
    std::vector<std::string> order;
    // Clips keep the order of their first use, without repeats: playlists x, y and y, z give x, y,
    // z.
    for (auto& [_, p] : playlists_)
        for (auto& c : p.clips)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    for (auto& name : order) {
        const SoundGroup& g = groups_.at(name);
        for (int v = 0; v < int(g.variations.size()); ++v)
            if (!cache_.count({name, v})) a->jobs.push_back({{name, v}, g.variations[size_t(v)]});
    }
    if (a->jobs.empty()) return;
    // Capturing the shared_ptr instead would keep Ahead alive until the worker ended, and
    // resetting ahead_ could no longer stop it.
    a->thread = std::thread([raw = a.get()] { raw->run(); });
    ahead_ = std::move(a);
}

bool SoundBank::load(const json& j, const std::string& source) {
    // The worker has to go before the contents do: its results are keyed by name and variation
    // alone, so old renders could pass for sounds of the new bank.
    ahead_.reset();
    groups_.clear();
    playlists_.clear();
    cache_.clear();
    std::string err;
    // Clears what was read so far, so an error in a late playlist does not leave the groups
    // behind. `err` must be set before the call.
    auto bad = [&](const std::string& where) {
        groups_.clear();
        playlists_.clear();
        Log::error("sounds " + source + ": " + where + err);
        return false;
    };
    if (!j.is_object() || !j.contains("groups") || !j["groups"].is_object()) {
        err = "needs a \"groups\" object";
        return bad("");
    }
    for (auto& [name, gj] : j["groups"].items()) {
        SoundGroup g;
        if (!readGroup(name, gj, g, err)) return bad("group \"" + name + "\": ");
        groups_[name] = std::move(g);
    }
    if (!j.contains("playlists")) return true;
    if (!j["playlists"].is_object()) {
        err = "\"playlists\" must be an object";
        return bad("");
    }
    for (auto& [name, pj] : j["playlists"].items()) {
        Playlist p;
        if (!readPlaylist(name, pj, groups_, p, err)) return bad("playlist \"" + name + "\": ");
        playlists_[name] = std::move(p);
    }
    return true;
}

bool SoundBank::loadFile(const std::string& file) {
    auto r = JsonLoad::readFile(file, "sounds", true);
    const json& j = r.value;
    if (!r.ok()) {
        groups_.clear();
        playlists_.clear();
        Log::error("sounds " + file + ": cannot be read as JSON; no sounds");
        return false;
    }
    bool ok = false;
    if (!JsonLoad::guard("sounds", file, [&] { ok = load(j, file); })) {
        groups_.clear();
        playlists_.clear();
    }
    return ok;
}

const SoundGroup* SoundBank::group(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

const Playlist* SoundBank::playlist(const std::string& name) const {
    auto it = playlists_.find(name);
    return it == playlists_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundBank::groupNames() const {
    std::vector<std::string> v;
    for (auto& [n, _] : groups_) v.push_back(n);
    return v;
}

std::vector<std::string> SoundBank::playlistNames() const {
    std::vector<std::string> v;
    for (auto& [n, _] : playlists_) v.push_back(n);
    return v;
}

Samples toSamples(const std::vector<float>& wave) {
    auto s = std::make_shared<std::vector<int16_t>>(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        // The finite test comes first because clamp lets NaN through and rounding it has no
        // defined result. Full scale is 32767 both ways, so -1 gives -32767 and kSampleScale
        // brings it back to -1.
        const float x = std::isfinite(wave[i]) ? std::clamp(wave[i], -1.f, 1.f) : 0.f;
        (*s)[i] = int16_t(std::lround(x * 32767.f));
    }
    return s;
}

// `variation` must be a valid index into g.variations; it is not checked.
Samples SoundBank::samples(const SoundGroup& g, int variation, int rate) const {
    Key key{g.name, variation};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (ahead_ && ahead_->rate == rate) {
        Ahead& a = *ahead_;
        std::lock_guard<std::mutex> lock(a.m);
        if (auto it = a.ready.find(key); it != a.ready.end()) {
            // Moved over to the cache, so later plays of this sound need no lock.
            cache_[key] = it->second;
            a.ready.erase(it);
            return cache_[key];
        }
        // Not made yet: made here, never waited for (the worker may be off the CPU), and
        // struck from the worker's list; one in its hand is dropped when done.
        auto& jobs = a.jobs;
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const Ahead::Job& j) { return j.key == key; }), jobs.end());
        if (a.current == key) a.dropped = key;
    }
    // The lock ended with the block above, so the worker carries on with other sounds during this
    // render.
    auto s = toSamples(g.variations[size_t(variation)].render(rate, seedFor(g.name, variation)));
    // The cache and the callers share the samples, so a voice holding them can play on after
    // load() clears the cache.
    cache_[key] = s;
    return s;
}

}  // namespace wc
