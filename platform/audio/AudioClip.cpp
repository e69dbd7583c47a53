/*
 * Turns a clip name into a shared AudioClip that carries the file's path and format but no
 * samples. A name is looked up in one program-wide cache first, then on disk, then in the listing
 * of packages still on their way. Outright failures are cached like successes, so a file added
 * later under a failed name is not noticed until the cache is cleared.
 */
#include "platform/audio/AudioClip.h"

#include <map>
#include <utility>

#include "platform/audio/WavInfo.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/NoDestroy.h"

namespace {

struct ClipCache {
    std::string assetDir = AssetDir().string();
    // nullptr entries remember names that failed, so each warns only once
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static NoDestroy<ClipCache> cache;
    return *cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, double length, int channels, int frequency)
    : name_(std::move(name)), path_(std::move(path)), length_(length), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    // A hit may be a null entry: a name that failed before returns nullptr here without another
    // disk read or warning.
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;

    std::shared_ptr<AudioClip> clip;
    // a name is one file name, never a path
    const bool plainName = !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
                           name != "..";
    if (!plainName) {
        Debug::LogWarning(fmt::format("[Audio] bad clip name \"{}\": playing silence", name));
    } else {
        const std::string path = cache.assetDir + "/audio/" + std::string(name) + ".wav";
        std::string error;
        if (auto info = ReadWavInfo(path, &error)) {
            clip = std::make_shared<AudioClip>(std::string(name), path, info->seconds(), info->channels,
                                               info->sampleRate);
        } else if (auto later = PendingClip(path)) {
            // On its way in a later package: known by its listed format, silent until it lands.
            clip = std::make_shared<AudioClip>(std::string(name), path, later->seconds, later->channels, later->rate);
        } else if (AssetPending(path)) {
            return nullptr;  // not kept: asked again once it may be here
        } else {
            Debug::LogWarning(fmt::format("[Audio] clip \"{}\" not loaded ({}): playing silence", name, error));
        }
    }
    // A clip still on its way is kept too, with its listed length and format; landing does not
    // replace the object, so pointers to it stay valid for identity checks.
    cache.clips.emplace(std::string(name), clip);
    return clip;
}

// Bypasses the cache, so two calls with one name give two distinct clips.
std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double seconds) {
    return std::make_shared<AudioClip>(std::move(name), std::string(), seconds, 1, 44100);
}

void AudioClip::SetAssetDir(std::string dir) {
    // Cached clips hold full paths into the old folder, so they are dropped with it; those already
    // handed out keep their old path.
    Cache().assetDir = std::move(dir);
    Cache().clips.clear();
}

const std::string& AudioClip::assetDir() { return Cache().assetDir; }

void AudioClip::ClearCache() { Cache().clips.clear(); }
