/*
 * Finds sprites by name and keeps each as a chain of textures or pixel surfaces, loading it on
 * first use. Get answers from entries_; a miss is decoded at once or handed to the workers and
 * noted in requested_, and Pump later turns the finished decode into an entry through Build. A
 * decode whose name has left requested_ by then is freed instead. Entries point at SpriteInfo
 * objects owned by SpriteLibrary, so CheckGeneration has to run before they are followed. Nothing
 * here locks, so calls belong on one thread.
 */
#include "platform/render/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/RenderCounters.h"
#include "platform/render/SpriteDecoder.h"

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, Options options) : renderer_(renderer), options_(options) {
    if (!options_.keepPixels) options_.firstLevel = 0;  // textures: the GPU keeps them, not us
    white_ = Solid(0xffffffff);
    magenta_ = Solid(0xffff00ff);
    pending_ = Solid(0x00000000);
    if (options_.async) decoder_ = std::make_unique<SpriteDecoder>(options_.threads);
}

SpriteAtlas::~SpriteAtlas() {
    decoder_.reset();  // joins the workers before their results are freed
    for (auto& d : arrived_) d.Free();
    for (auto& [name, e] : entries_)
        if (e) Release(*e);
    for (auto* e : {white_.get(), magenta_.get(), pending_.get()})
        if (e) Release(*e);
}

void SpriteAtlas::Release(Entry& e) {
    for (auto& l : e.levels) {
        if (l.texture) SDL_DestroyTexture(l.texture);
        if (l.pixels) SDL_FreeSurface(l.pixels);
    }
    e.levels.clear();
}

// Goes through Build like a loaded sprite, so Release can free it the same way. The alpha byte
// settles opaque: 0xffff00ff is copied without blending unless faded, 0x00000000 is blended and
// leaves the target as it was.
std::unique_ptr<SpriteAtlas::Entry> SpriteAtlas::Solid(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    *static_cast<uint32_t*>(s->pixels) = argb;
    DecodedSprite d;
    d.levels.push_back(s);
    d.sizes.emplace_back(1, 1);
    d.opaque = (argb >> 24) == 0xff;
    d.ok = true;
    return Build(d, nullptr);
}

// Sides round up and px clamps to the last row and column: a source 5 wide gives 3, and output
// column 2 reads columns 4 and 5, the latter clamped to 4. The source has to be ARGB8888; the
// caller owns both surfaces.
SDL_Surface* SpriteAtlas::HalfSize(SDL_Surface* src) {
    const int w = std::max(1, (src->w + 1) / 2), h = std::max(1, (src->h + 1) / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    auto px = [&](int x, int y) {
        x = std::min(x, src->w - 1);
        y = std::min(y, src->h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch)[x];
    };
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t q[4] = {px(2 * x, 2 * y), px(2 * x + 1, 2 * y), px(2 * x, 2 * y + 1), px(2 * x + 1, 2 * y + 1)};
            if ((q[0] & q[1] & q[2] & q[3]) >> 24 == 0xff) {
                // All four opaque: the weighted mean is the plain one, without the divisions.
                auto mean = [&](int shift) { return (((q[0] >> shift) & 0xff) + ((q[1] >> shift) & 0xff) + ((q[2] >> shift) & 0xff) + ((q[3] >> shift) & 0xff)) / 4; };
                out[x] = 0xff000000u | (mean(16) << 16) | (mean(8) << 8) | mean(0);
                continue;
            }
            // Colour sums reach at most 4 * 255 * 255 = 260100. One solid red pixel beside three
            // clear ones gives a = 255 and r = 65025, so alpha is (255 + 2) / 4 = 64 and red 65025
            // / 255 = 255.
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                uint32_t p = q[k];
                uint32_t pa = p >> 24;
                a += pa;
                r += ((p >> 16) & 0xff) * pa;
                g += ((p >> 8) & 0xff) * pa;
                b += (p & 0xff) * pa;
            }
            // Colour weighted by coverage, so transparent neighbours do not darken edges.
            out[x] = a == 0 ? 0 : (((a + 2) / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return dst;
}

// Takes the decoded surfaces: kept as pixels, or uploaded and freed.
std::unique_ptr<SpriteAtlas::Entry> SpriteAtlas::Build(DecodedSprite& d, const SpriteInfo* info) {
    auto e = std::make_unique<Entry>();
    e->info = info;
    e->opaque = d.opaque;
    // Each surface moves into a level or is freed after its upload, so a later d.Free() finds
    // nothing. Levels without a surface still get an element, which keeps indices equal to the
    // number of halvings and lets MakeLevel fill them in.
    for (size_t i = 0; i < d.levels.size(); ++i) {
        Level l;
        l.width = d.sizes[i].first;
        l.height = d.sizes[i].second;
        SDL_Surface*& s = d.levels[i];
        if (s && !options_.keepPixels) {
            l.texture = SDL_CreateTextureFromSurface(renderer_, s);
            ++RenderCounters::Frame().uploads;
            if (!l.texture) Debug::LogWarning(fmt::format("sprite texture: {}", SDL_GetError()));
            SDL_FreeSurface(s);
        } else {
            l.pixels = s;
        }
        s = nullptr;
        e->levels.push_back(l);
    }
    d.levels.clear();
    const bool any = std::any_of(e->levels.begin(), e->levels.end(), [](const Level& l) { return l.available(); });
    if (!any) {
        Release(*e);
        return nullptr;
    }
    return e;
}

// SetDirectory empties the library's map, which would leave each Entry::info dangling, so the
// entries go first. Clearing requested_ also disowns decodes still with the workers or in
// arrived_; Pump then frees them.
void SpriteAtlas::CheckGeneration() {
    if (assetsRevision_ != AssetsRevision()) {
        assetsRevision_ = AssetsRevision();
        ++revision_;  // what was drawn as nothing while its package came may show now
    }
    if (generation_ == SpriteLibrary::generation()) return;
    for (auto& [n, e] : entries_)
        if (e) Release(*e);
    entries_.clear();
    requested_.clear();
    preload_.clear();
    generation_ = SpriteLibrary::generation();
}

SpriteAtlas::Entry& SpriteAtlas::Get(std::string_view name) {
    CheckGeneration();
    if (auto it = entries_.find(name); it != entries_.end()) {
        // A null entry remembers a failed load, so the file is not read and the warning not logged
        // on every draw.
        if (!it->second) return *magenta_;
        it->second->lastUsed = frame_;
        return *it->second;
    }
    const bool onItsWay = requested_.contains(name);
    if (onItsWay && !decodeOnRequest_) return *pending_;

    const SpriteInfo& info = SpriteLibrary::Find(name);
    if (info.pending) return *pending_;  // in a package still on its way: looked up again when it lands
    if (onItsWay) requested_.erase(info.name);  // Pump drops the worker's copy
    // A sprite that is not found is not queued: it falls through with entry null and is the
    // placeholder at once.
    if (info.found && decoder_ && !decodeOnRequest_) {
        decoder_->Request(info.name, info.path, options_.firstLevel, true, options_.keepPixels);
        requested_.insert(info.name);
        return *pending_;
    }
    std::unique_ptr<Entry> entry;
    if (info.found) {
        // On request every level is kept: nothing waits for a finer one to come.
        DecodedSprite d = decodeOnRequest_ ? SpriteDecoder::Decode(info.name, info.path, 0)
                                           : SpriteDecoder::Decode(info.name, info.path, options_.firstLevel, options_.keepPixels);
        ++RenderCounters::Frame().decodes;
        if (d.ok) entry = Build(d, &info);
        else Debug::LogWarning(fmt::format("sprite '{}' cannot be read ({}): drawing a placeholder", name, d.error));
    }
    auto& slot = entries_[std::string(name)];
    slot = std::move(entry);
    if (slot) slot->lastUsed = frame_;
    return slot ? *slot : *magenta_;
}

// Walks back to the nearest level with pixels, then halves forward, keeping each surface made.
// With only level 1 kept, asking for level 3 makes 2 from 1 and 3 from 2; asking for level 0
// returns false.
bool SpriteAtlas::MakeLevel(Entry& e, size_t level) {
    if (level >= e.levels.size()) return false;
    size_t from = level;
    while (from > 0 && !e.levels[from].pixels) --from;
    if (!e.levels[from].pixels) return false;
    for (size_t k = from + 1; k <= level; ++k) {
        Level& l = e.levels[k];
        if (!l.pixels) l.pixels = HalfSize(e.levels[k - 1].pixels);
        if (!l.pixels) return false;
    }
    return true;
}

// The level becomes the decode's firstLevel. Until Pump swaps the result in, Get still finds the
// coarse entry, so the sprite stays visible.
void SpriteAtlas::WantLevel(Entry& e, size_t level) {
    if (!decoder_ || !e.info || e.finerAsked || requested_.contains(e.info->name)) return;
    e.finerAsked = true;
    decoder_->Request(e.info->name, e.info->path, static_cast<int>(level), true, options_.keepPixels);
    requested_.insert(e.info->name);
}

void SpriteAtlas::DropUndrawnFinerLevels() {
    for (auto& [name, e] : entries_) {
        if (!e) continue;
        // The i + 1 bound spares the last level, as Decode does. With firstLevel 1 and three
        // levels only level 0 can go; a sprite with a single level keeps it.
        for (int i = 0; i < options_.firstLevel && i + 1 < static_cast<int>(e->levels.size()); ++i) {
            Level& l = e->levels[static_cast<size_t>(i)];
            if (l.drawn) continue;
            if (l.texture) SDL_DestroyTexture(l.texture);
            if (l.pixels) SDL_FreeSurface(l.pixels);
            l.texture = nullptr;
            l.pixels = nullptr;
        }
    }
}

void SpriteAtlas::Adopt(DecodedSprite& d) {
    CheckGeneration();
    const SpriteInfo& info = SpriteLibrary::Find(d.name);
    std::unique_ptr<Entry> entry;
    if (d.ok && info.found) entry = Build(d, &info);
    else Debug::LogWarning(fmt::format("sprite '{}' cannot be read ({}): drawing a placeholder", d.name, d.error));
    // Build has emptied d if it ran; this frees the surfaces of a sprite that was refused.
    d.Free();
    requested_.erase(info.name);  // a worker's copy on its way is dropped
    auto& slot = entries_[d.name];
    if (slot) Release(*slot);
    slot = std::move(entry);
    if (slot) slot->lastUsed = frame_;
    ++revision_;
}

void SpriteAtlas::LetUnusedBigArtGo() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry* e = it->second.get();
        // lastUsed is copied from frame_, which only grows, so the unsigned difference cannot
        // wrap. With 600 frames, art last asked for in frame 100 goes at the first sweep from
        // frame 701 on. Erasing the entry, not nulling it, lets the next Get load it again.
        if (e && e->info && Big(*e->info) && frame_ - e->lastUsed > static_cast<uint64_t>(options_.keepUnusedFrames)) {
            Release(*e);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteAtlas::Preload(const std::vector<std::string>& names) {
    if (!decoder_) return;
    // Has to precede the insert, as it empties preload_ on a new generation: generation_ starts at
    // 0 and the library at 1, so a first check in Pump would lose these names.
    CheckGeneration();
    preload_.insert(preload_.end(), names.begin(), names.end());
}

void SpriteAtlas::Pump() {
    if (!decoder_) return;
    CheckGeneration();
    for (DecodedSprite& d : decoder_->TakeFinished()) arrived_.push_back(std::move(d));
    const auto start = std::chrono::steady_clock::now();
    size_t taken = 0;
    // The first arrival is taken whatever it costs, so a single upload over the budget cannot
    // stall the queue. The rest wait in arrived_ for the next call.
    for (; taken < arrived_.size(); ++taken) {
        // Uploads cost real time on the GPU path; pixels kept as they are cost nothing.
        if (!options_.keepPixels && taken > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > options_.uploadBudget)
            break;
        DecodedSprite& d = arrived_[taken];
        ++RenderCounters::Frame().decodes;
        if (!requested_.erase(d.name)) {  // asked for before the sprite folder changed
            d.Free();
            continue;
        }
        const SpriteInfo& info = SpriteLibrary::Find(d.name);
        std::unique_ptr<Entry> entry = d.ok ? Build(d, &info) : nullptr;
        if (!entry)
            Debug::LogWarning(fmt::format("sprite '{}' cannot be read ({}): drawing a placeholder", d.name, d.error));
        d.Free();
        auto& slot = entries_[d.name];
        if (slot) Release(*slot);  // coarser levels only, replaced by the finer decode
        slot = std::move(entry);
        if (slot) slot->lastUsed = frame_;
        ++revision_;
    }
    arrived_.erase(arrived_.begin(), arrived_.begin() + static_cast<std::ptrdiff_t>(taken));
    if (frame_ - lastSweep_ >= 60) {
        lastSweep_ = frame_;
        LetUnusedBigArtGo();
    }

    // A short queue, so a sprite asked for by a draw never waits behind the whole preload list.
    while (!decodeOnRequest_ && !preload_.empty() && decoder_->pending() < 4) {
        std::string name = std::move(preload_.front());
        preload_.pop_front();
        if (entries_.contains(name) || requested_.contains(name)) continue;
        const SpriteInfo& info = SpriteLibrary::Find(name);
        if (!info.found || Big(info)) continue;
        decoder_->Request(info.name, info.path, options_.firstLevel, false, options_.keepPixels);
        requested_.insert(info.name);
    }
}

SDL_Texture* SpriteAtlas::Texture(Entry& e, size_t level, uint32_t rgba) {
    Level& l = e.levels[level];
    if (!l.texture && l.pixels) {
        l.texture = SDL_CreateTextureFromSurface(renderer_, l.pixels);
        ++RenderCounters::Frame().uploads;
        // A new SDL texture starts unmodulated, and -1 matches neither blend mode below, so the
        // first call sets one.
        l.modulation = 0xffffffff;
        l.blend = -1;
    }
    if (!l.texture) return nullptr;
    if (l.modulation != rgba) {
        SDL_SetTextureColorMod(l.texture, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff);
        SDL_SetTextureAlphaMod(l.texture, rgba & 0xff);
        l.modulation = rgba;
    }
    // Fading needs blending even on an opaque sprite: an alpha byte of 0x80 selects BLEND, 0xff
    // NONE.
    const int blend = e.opaque && (rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (l.blend != blend) {
        SDL_SetTextureBlendMode(l.texture, static_cast<SDL_BlendMode>(blend));
        l.blend = blend;
    }
    return l.texture;
}
