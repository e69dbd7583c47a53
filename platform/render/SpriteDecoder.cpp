/*
 * Decodes images into ARGB8888 level chains, either directly through the static Decode or on a
 * pool of threads. Request queues a job, a worker in Work runs Decode on it and puts the result in
 * done_, and TakeFinished hands the results over. mutex_ guards queue_, busy_, done_ and stop_,
 * but is released during the decode, which touches no member.
 */
#include "platform/render/SpriteDecoder.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/render/SpriteAtlas.h"

namespace {
bool FullyOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}
}  // namespace

void DecodedSprite::Free() {
    for (SDL_Surface* s : levels)
        if (s) SDL_FreeSurface(s);
    levels.clear();
}

// Has to stop where Decode's loop stops, with the same rounding as HalfSize. A 100x40 raster goes
// 100, 50, 25, 13 and has 4 levels; a side of 1080 reaches the cap of 5 at 68.
int SpriteDecoder::LevelCount(int w, int h) {
    int n = 1;
    while (n < kMaxLevels && std::max(w, h) > kMinLevelSize) {
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
        ++n;
    }
    return n;
}

DecodedSprite SpriteDecoder::Decode(const std::string& name, const std::string& path, int firstLevel, bool finestOnly) {
    DecodedSprite out;
    out.name = name;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* level = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // Pixels without alpha or colour key convert to opaque ones: no need to look (a full-screen
    // background is eight megabytes).
    const bool noAlpha = loaded && loaded->format->BytesPerPixel >= 3 && loaded->format->Amask == 0 && !SDL_HasColorKey(loaded);
    if (loaded) SDL_FreeSurface(loaded);
    if (!level) {
        out.error = IMG_GetError();
        return out;
    }
    // Paletted images have one byte per pixel and so fail the noAlpha test; their converted pixels
    // are scanned.
    out.opaque = noAlpha || FullyOpaque(level);
    const int count = LevelCount(level->w, level->h);
    // The last level is always kept, however small the output.
    const int kept = std::min(firstLevel, count - 1);
    for (int i = 0; i < kMaxLevels && level; ++i) {
        if (finestOnly && i == kept) {
            out.sizes.emplace_back(level->w, level->h);
            out.levels.push_back(level);
            int w = level->w, h = level->h;
            // Only sizes are worked out here, rounded as HalfSize rounds, so surfaces made later
            // by MakeLevel match them.
            for (int j = i + 1; j < count; ++j) {
                w = std::max(1, (w + 1) / 2);
                h = std::max(1, (h + 1) / 2);
                out.sizes.emplace_back(w, h);
                out.levels.push_back(nullptr);
            }
            break;
        }
        out.sizes.emplace_back(level->w, level->h);
        SDL_Surface* next =
            i + 1 < kMaxLevels && std::max(level->w, level->h) > kMinLevelSize ? SpriteAtlas::HalfSize(level) : nullptr;
        // The last level is always kept, however small the output.
        if (i < firstLevel && next) {
            // Freed only now because HalfSize has just read it to make next.
            SDL_FreeSurface(level);
            out.levels.push_back(nullptr);
        } else {
            out.levels.push_back(level);
        }
        level = next;
    }
    out.ok = true;
    return out;
}

SpriteDecoder::SpriteDecoder(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

// Jobs not yet started are dropped, while a decode under way runs to its end. done_ can be read
// without the lock only because the workers have been joined.
SpriteDecoder::~SpriteDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& d : done_) d.Free();
}

// Urgent jobs go to the front, so among several the latest is decoded first.
void SpriteDecoder::Request(std::string name, std::string path, int firstLevel, bool urgent, bool finestOnly) {
    {
        std::lock_guard lock(mutex_);
        Job job{std::move(name), std::move(path), firstLevel, finestOnly};
        if (urgent) queue_.push_front(std::move(job));
        else queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// The caller takes over the surfaces and has to free or adopt them.
std::vector<DecodedSprite> SpriteDecoder::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<DecodedSprite> out;
    out.swap(done_);
    return out;
}

size_t SpriteDecoder::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + busy_ + done_.size();
}

// busy_ goes up before the lock is released, so pending() still counts a job that is in neither
// queue_ nor done_.
void SpriteDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        DecodedSprite d = Decode(job.name, job.path, job.firstLevel, job.finestOnly);
        lock.lock();
        --busy_;
        if (stop_) {
            d.Free();
            return;
        }
        done_.push_back(std::move(d));
    }
}
