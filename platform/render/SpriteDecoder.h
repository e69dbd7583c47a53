#pragma once
// Turns sprite PNGs into ARGB8888 pixels with their chain of half-size levels, on worker threads,
// so no frame waits for a decode. The main thread asks (Request) and collects what is finished
// (TakeFinished) once a frame; a request asked for by a draw goes to the front of the queue.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DecodedSprite {
    std::string name;
    // One surface per level from the full raster down; levels before `firstLevel` are not kept
    // (nullptr) but their sizes are, and with `finestOnly` neither are the ones after it.
    std::vector<SDL_Surface*> levels;
    std::vector<std::pair<int, int>> sizes;
    bool opaque = false;
    bool ok = false;
    std::string error;

    void Free();
};

class SpriteDecoder {
public:
    explicit SpriteDecoder(int threads);
    ~SpriteDecoder();
    SpriteDecoder(const SpriteDecoder&) = delete;
    SpriteDecoder& operator=(const SpriteDecoder&) = delete;

    void Request(std::string name, std::string path, int firstLevel, bool urgent, bool finestOnly = false);
    std::vector<DecodedSprite> TakeFinished();
    // Requests not yet finished (queued or being decoded).
    size_t pending() const;

    // The decode itself, on any thread. `finestOnly` keeps the first level kept alone: the
    // coarser ones are made from it when a draw needs them (SpriteAtlas::MakeLevel).
    static DecodedSprite Decode(const std::string& name, const std::string& path, int firstLevel,
                                bool finestOnly = false);
    // How many levels a raster has.
    static int LevelCount(int width, int height);

    static constexpr int kMinLevelSize = 16;
    static constexpr int kMaxLevels = 5;

private:
    struct Job {
        std::string name, path;
        int firstLevel;
        bool finestOnly;
    };
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<DecodedSprite> done_;
    size_t busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
