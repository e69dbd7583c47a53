#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/render/FirstWindowSize.h"
#include "platform/render/RenderCounters.h"

namespace {
#if defined(__EMSCRIPTEN__)
// The page draws through the browser's WebGL, whatever device is behind it, and has no worker
// threads: there each sprite decodes when it is first drawn.
constexpr bool kWorkerThreads = false;
constexpr bool kFitsTheDisplay = false;
constexpr bool kSkipsSameFrames = true;
bool HasGpuDevice() { return true; }
#else
// Art decodes on worker threads ahead of use.
constexpr bool kWorkerThreads = true;
constexpr bool kSkipsSameFrames = false;
// The first window fits the display it opens on.
constexpr bool kFitsTheDisplay = true;
// A GPU the driver could use: without a DRM device only software GL exists.
bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}
#endif

// The renderer draws on the CPU after all: SDL's software one, or GL through a software rasteriser.
bool DrawsInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

enum class Choice { Auto, Gpu, Compositor };
Choice ChoiceFromEnvironment() {
    const char* v = std::getenv("COURTSIDE_RENDERER");
    if (!v || !*v) return Choice::Auto;
    const std::string s(v);
    if (s == "gpu") return Choice::Gpu;
    if (s == "compositor") return Choice::Compositor;
    Debug::LogWarning("COURTSIDE_RENDERER is \"" + s + "\": want gpu or compositor; choosing by the machine");
    return Choice::Auto;
}

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Finest sprite level worth keeping at this output scale (pixels per canvas unit).
int FirstLevelFor(float scale) {
    int level = 0;
    for (float f = 0.5f; scale <= f + 1e-4f && level < 4; f *= 0.5f) ++level;
    return level;
}
}  // namespace

namespace {
// The game's own tile in the task bar and the window switcher; without the art, SDL's default.
void SetIcon(SDL_Window* window) {
    const std::string path = AssetPath("sprites/app_icon.png").string();
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Debug::LogWarning(fmt::format("window: no icon ({})", IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const RendererOptions& o) {
    std::unique_ptr<WindowRenderer> r(new WindowRenderer());
    // The first picture's art decodes while the window and the rest of the game start (where
    // there are threads: the page decodes it on request).
    for (const std::string& name : kWorkerThreads ? o.firstPictureArt : std::vector<std::string>{}) {
        const SpriteInfo& info = SpriteLibrary::Find(name);
        if (!info.found) continue;
        r->firstArt_.push_back(std::async(std::launch::async, SpriteDecoder::Decode, info.name, info.path, 0, false));
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(fmt::format("window: no display ({})", SDL_GetError()));
            return nullptr;
        }
        r->ownsVideo_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const WindowSize wanted{o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960};
    // The window opens on the first display, fitted and centred in what its panels leave free.
    // The page's canvas keeps its size: the page's style fits it to the browser's window.
    WindowSize size = wanted;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    if (kFitsTheDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FirstWindowSize(wanted, {usable.w, usable.h});
        x = usable.x + (usable.w - size.width) / 2;
        y = usable.y + (usable.h - size.height) / 2;
    } else if (kFitsTheDisplay) {
        Debug::LogWarning(fmt::format("window: display size unknown ({}), opening at {}x{}", SDL_GetError(),
                                      size.width, size.height));
    }
    r->window_ = SDL_CreateWindow(o.title.c_str(), x, y, size.width, size.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Debug::LogError(fmt::format("window: cannot open ({})", SDL_GetError()));
        return nullptr;  // the destructor gives the video subsystem back
    }
    // A display too small for the usual minimum keeps the first window whole.
    SDL_SetWindowMinimumSize(r->window_, std::min(135, size.width), std::min(240, size.height));
    SetIcon(r->window_);
    r->limiter_.SetTargetFrameRate(o.targetFrameRate);

    const Choice choice = ChoiceFromEnvironment();
    if (choice == Choice::Compositor || (choice == Choice::Auto && !HasGpuDevice())) {
        if (r->StartCompositor()) return r;
        return nullptr;
    }
    const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* sdl = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (sdl && choice == Choice::Auto && DrawsInSoftware(sdl)) {
        SDL_DestroyRenderer(sdl);
        if (r->StartCompositor()) return r;
        return nullptr;
    }
    if (!sdl) {
        Debug::LogWarning(fmt::format("window: no accelerated renderer ({}), composing in software", SDL_GetError()));
        if (r->StartCompositor()) return r;
        return nullptr;
    }
    SpriteAtlas::Options art;
    art.async = kWorkerThreads;
    r->Attach(sdl, art);
    r->skipsSameFrames_ = kSkipsSameFrames;
    r->atlas().SetDecodeOnRequest(true);  // until the first picture is up
    r->atlas().Preload(SpriteLibrary::ManifestNames());
    return r;
}

bool WindowRenderer::StartCompositor() {
    compositor_ = true;
    // Otherwise SDL shows the window surface through GL, after opening a test GL context to
    // decide: the software rasteriser we are avoiding, its start-up time and tens of MiB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!FitCompositor()) return false;
    SDL_AddEventWatch(WatchWindow, this);
    Debug::Log("window: no GPU, composing frames in software");
    return true;
}

// The window shows what is left on it: when it comes back into view, show the frame again.
int WindowRenderer::WatchWindow(void* self, SDL_Event* e) {
    auto* r = static_cast<WindowRenderer*>(self);
    if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(r->window_) &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
         e->window.event == SDL_WINDOWEVENT_RESTORED))
        r->shownStale_ = true;
    return 1;
}

bool WindowRenderer::FitCompositor() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w <= 0 || h <= 0) return windowSurface_ != nullptr;  // minimised: keep what there is
    if (windowSurface_ && windowSurface_->w == w && windowSurface_->h == h &&
        SDL_GetWindowSurface(window_) == windowSurface_)
        return true;
    // A new size: the window's new surface, and the art again at the levels it now needs. The
    // blitter composes straight into the window's surface when it has our pixel format.
    Detach();
    if (ownFrame_) SDL_FreeSurface(ownFrame_);
    ownFrame_ = nullptr;
    frame_ = nullptr;
    windowSurface_ = SDL_GetWindowSurface(window_);
    if (!windowSurface_) {
        Debug::LogError(fmt::format("window: no surface to draw on ({})", SDL_GetError()));
        return false;
    }
    w = windowSurface_->w;
    h = windowSurface_->h;
    if (windowSurface_->format->format == SDL_PIXELFORMAT_RGB888) {
        frame_ = windowSurface_;
    } else {
        frame_ = ownFrame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    }
    SDL_Renderer* sdl = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!sdl) {
        Debug::LogError(fmt::format("window: cannot make a {}x{} frame ({})", w, h, SDL_GetError()));
        return false;
    }
    SpriteAtlas::Options art;
    art.keepPixels = true;
    art.async = kWorkerThreads;
    art.threads = std::thread::hardware_concurrency() > 2 ? 2 : 1;
    const float scale = std::min(w / kCanvasSize.x, h / kCanvasSize.y);
    art.firstLevel = FirstLevelFor(scale);
    Attach(sdl, art);
    atlas().SetDecodeOnRequest(!shownOnce_);
    atlas().Preload(SpriteLibrary::ManifestNames());
    stale_ = true;
    return true;
}

WindowRenderer::~WindowRenderer() {
    for (auto& decoding : firstArt_) decoding.get().Free();
    if (compositor_) SDL_DelEventWatch(WatchWindow, this);
    Detach();
    if (ownFrame_) SDL_FreeSurface(ownFrame_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::ToggleFullscreen() {
    // Desktop fullscreen keeps the screen's mode: no flicker, and the letterbox does the rest.
    const bool full = isFullscreen();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(fmt::format("window: cannot switch fullscreen ({})", SDL_GetError()));
}

bool WindowRenderer::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vec2 WindowRenderer::WindowToCanvas(Vec2 p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 out = outputSize();
    // High-DPI: the drawable has more pixels than the window has points.
    const float kx = ww > 0 ? out.x / ww : 1, ky = wh > 0 ? out.y / wh : 1;
    const Rect v = canvasViewport();
    const float s = canvasScale();
    // The canvas point, moved to the screen's own origin (its bottom-left corner).
    const Rect screen = screenRect();
    return {(p.x * kx - v.x) / s - screen.x, kCanvasSize.y - (p.y * ky - v.y) / s - screen.y};
}

Vec2 WindowRenderer::TouchToCanvas(Vec2 n) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToCanvas({n.x * ww, n.y * wh});
}

// Composing: the calls are only written down here; DoPresent draws them if they changed.
void WindowRenderer::DoBeginFrame(Color background) {
    if (!shownOnce_) AdoptFirstPictureArt();
    if (attached()) atlas().Pump();
    if (!recording()) return SdlRenderer::DoBeginFrame(background);
    list_.Clear();
    list_.Begin(background);
}
void WindowRenderer::DoDrawSprite(const SpriteDraw& d) {
    if (!recording()) return SdlRenderer::DoDrawSprite(d);
    list_.Sprite(d);
}
void WindowRenderer::DoFillRect(const Rect& r, Color c) {
    if (!recording()) return SdlRenderer::DoFillRect(r, c);
    list_.Fill(r, c);
}
void WindowRenderer::DoDrawText(const TextDraw& d) {
    if (!recording()) return SdlRenderer::DoDrawText(d);
    list_.Text(d);
}
void WindowRenderer::DoDrawTextRun(const TextRunDraw& d) {
    if (!recording()) return SdlRenderer::DoDrawTextRun(d);
    list_.TextRun(d);
}
void WindowRenderer::SetClipRect(const Rect& r) {
    if (!recording()) return SdlRenderer::SetClipRect(r);
    list_.Clip(r);
}
void WindowRenderer::ResetClipRect() {
    if (!recording()) return SdlRenderer::ResetClipRect();
    list_.ResetClip();
}

// The output pixels a command may touch (a turned sprite or text anywhere within its diagonal
// of its pivot), a pixel wider each side for rounding.
SDL_Rect WindowRenderer::PixelBounds(const DrawList::Command& c) {
    auto around = [](Vec2 o, float w, float h) {
        const float r = std::hypot(w, h);
        const int x0 = static_cast<int>(std::floor(o.x - r)) - 1, y0 = static_cast<int>(std::floor(o.y - r)) - 1;
        const int x1 = static_cast<int>(std::ceil(o.x + r)) + 1, y1 = static_cast<int>(std::ceil(o.y + r)) + 1;
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };
    if (c.op == DrawList::Op::Text) {
        TextCache::Block& b = TextBlock(c.text);
        const Vec2 o = ToPixels(TextLayout::PlaceBlock(c.text, b.canvasSize));
        const float k = b.scale > 0 ? canvasScale() / b.scale : 1;
        return around(o, b.width * k, b.height * k);
    }
    if (c.op == DrawList::Op::TextRun) {
        TextCache::Block& b = RunBlock(c.run);
        const float k = b.scale > 0 ? canvasScale() / b.scale : 1;
        return around(ToPixels(c.run.origin), b.width * k * std::fabs(c.run.scale.x), b.height * k * std::fabs(c.run.scale.y));
    }
    Rect r = c.rect;
    if (c.op == DrawList::Op::Sprite) {
        const float w = std::fabs(c.sprite.size.x), h = std::fabs(c.sprite.size.y);
        const float rx = c.sprite.rotation == 0 ? w / 2 : std::hypot(w, h) / 2;
        const float ry = c.sprite.rotation == 0 ? h / 2 : rx;
        r = {c.sprite.center.x - rx, c.sprite.center.y - ry, 2 * rx, 2 * ry};
    }
    const Vec2 a = ToPixels({r.x, r.y + r.height}), b = ToPixels({r.x + r.width, r.y});
    const int x0 = static_cast<int>(std::floor(a.x)) - 1, y0 = static_cast<int>(std::floor(a.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(b.x)) + 1, y1 = static_cast<int>(std::ceil(b.y)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool WindowRenderer::ChangedArea(SDL_Rect& area) {
    size_t at = 0, shownAt = 0;
    DrawList::Command c, s;
    bool any = false;
    auto add = [&](const SDL_Rect& r) {
        if (!any) area = r;
        else SDL_UnionRect(&area, &r, &area);
        any = true;
    };
    while (true) {
        const size_t from = at, shownFrom = shownAt;
        const bool more = list_.Next(at, c), shownMore = shown_.Next(shownAt, s);
        if (more != shownMore) return false;
        if (!more) break;
        if (c.op != s.op) return false;
        if (list_.SameBytes(from, at, shown_, shownFrom, shownAt)) continue;
        if (c.op != DrawList::Op::Sprite && c.op != DrawList::Op::Fill && c.op != DrawList::Op::Text &&
            c.op != DrawList::Op::TextRun)
            return false;
        add(PixelBounds(c));
        add(PixelBounds(s));
    }
    const SDL_Rect all{0, 0, frame_->w, frame_->h};
    if (!any || !SDL_IntersectRect(&area, &all, &area)) return false;
    // Most of the frame: as cheap to compose it all.
    return static_cast<int64_t>(area.w) * area.h * 2 < static_cast<int64_t>(all.w) * all.h;
}

void WindowRenderer::Compose(const SDL_Rect* area) {
    LimitDrawing(area);
    // The drawing code calls these overrides again (a plain sprite is drawn as a fill): while
    // replaying they draw, or the call would land at the end of the list, over everything.
    replaying_ = true;
    size_t at = 0;
    DrawList::Command c;
    while (list_.Next(at, c)) {
        switch (c.op) {
            case DrawList::Op::Begin: SdlRenderer::DoBeginFrame(c.color); break;
            case DrawList::Op::Sprite: SdlRenderer::DoDrawSprite(c.sprite); break;
            case DrawList::Op::Fill: SdlRenderer::DoFillRect(c.rect, c.color); break;
            case DrawList::Op::Text: SdlRenderer::DoDrawText(c.text); break;
            case DrawList::Op::TextRun: SdlRenderer::DoDrawTextRun(c.run); break;
            case DrawList::Op::Clip: SdlRenderer::SetClipRect(c.rect); break;
            case DrawList::Op::ResetClip: SdlRenderer::ResetClipRect(); break;
            case DrawList::Op::Stamp: break;
        }
    }
    replaying_ = false;
    LimitDrawing(nullptr);
    SDL_RenderFlush(sdlRenderer());
    if (ownFrame_) {
        SDL_Rect to = area ? *area : SDL_Rect{0, 0, ownFrame_->w, ownFrame_->h};
        SDL_BlitSurface(ownFrame_, &to, windowSurface_, &to);
    }
    ++composed_;
}

// Whether the frame just recorded differs from the one on show. Art that arrived since may show
// where nothing was drawn: part of what the picture is.
bool WindowRenderer::NewPicture() {
    list_.Stamp(atlas().revision());
    return stale_ || list_.empty() || !(list_ == shown_);
}

void WindowRenderer::DoPresent() {
    if (!compositor_ && skipsSameFrames_) {
        SDL_Point size{};
        SDL_GetRendererOutputSize(sdlRenderer(), &size.x, &size.y);
        const bool resized = size.x != shownSize_.x || size.y != shownSize_.y;
        const bool changed = NewPicture() || resized;
        if (changed) {
            Compose(nullptr);
            SDL_RenderPresent(sdlRenderer());
            shown_.swap(list_);
            shownSize_ = size;
            stale_ = false;
        }
        lastSkipped_ = !changed;
        list_.Clear();
        ShownOnce();
        return Pace();
    }
    if (!compositor_) {
        SDL_RenderPresent(sdlRenderer());
        ShownOnce();
        return Pace();
    }
    if (!FitCompositor()) return Pace();
    const bool changed = NewPicture();
    SDL_Rect area{};
    const bool partial = changed && !stale_ && !shown_.empty() && ChangedArea(area);
    if (changed) {
        Compose(partial ? &area : nullptr);
        shown_.swap(list_);
        stale_ = false;
    }
    list_.Clear();
    // The same picture is already on the window: sent again only when it came back into view.
    if (shownStale_ || (changed && !partial)) {
        SDL_UpdateWindowSurface(window_);
        ++RenderCounters::Frame().uploads;
    } else if (changed) {
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
        ++RenderCounters::Frame().uploads;
    }
    shownStale_ = false;
    ShownOnce();
    Pace();
}

// A frame left undrawn left the canvas cleared: the picture shown is drawn again to be read.
bool WindowRenderer::ReadPixels(PixelImage& out) {
    if (skipsSameFrames_ && lastSkipped_ && !shown_.empty()) {
        list_.swap(shown_);
        Compose(nullptr);
        list_.swap(shown_);
        list_.Clear();
    }
    return SdlRenderer::ReadPixels(out);
}

// The first picture waited for its art (the loading screen whole, not its text alone on black);
// from now on a sprite still being decoded is drawn as nothing for a frame or two instead.
void WindowRenderer::ShownOnce() {
    if (shownOnce_) return;
    shownOnce_ = true;
    if (!attached()) return;
    atlas().SetDecodeOnRequest(false);
    atlas().DropUndrawnFinerLevels();
}

void WindowRenderer::AdoptFirstPictureArt() {
    if (!attached()) return;
    for (auto& decoding : firstArt_) {
        DecodedSprite d = decoding.get();
        ++RenderCounters::Frame().decodes;
        atlas().Adopt(d);
    }
    firstArt_.clear();
}

void WindowRenderer::Pace() {
    const double now = Now();
    const double wait = limiter_.WaitAfterFrame(now);
    if (wait > 0) {
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        RenderCounters::Frame().waitSeconds += Now() - now;
    }
}
