// The window without a GPU composes its frames itself: it writes the frame's draw calls down,
// replays them into memory through our blitter, and skips frames whose calls did not change.
// Whatever it shows must be what the other two ways of drawing show for the same frame:
//   off-screen   the same blitter drawing each call as it comes (headless --render): exactly;
//   textured     SDL's texture copies, the GPU window's code (here over SDL's software
//                renderer, since tests have no GPU, sampling the nearest pixel as we do):
//                within blending rounding, and SDL's own sampling of turned copies.
// The real game draws each of its screens, during their fades and after them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "boot/BootFixture.h"
#include "ui/loading/UILoadingBuilder.h"
#include "gameplay/GamePlayManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/WindowRenderer.h"
#include "ui/mainmenu/MainMenu.h"
#include "ui/cheat/UICheat.h"
#include "ui/endgame/UIEndGame.h"
#include "ui/gamemodeunlocked/UIGameModeUnlocked.h"
#include "ui/leaderboard/UILeaderboard.h"
#include "ui/nointernet/UINoInternet.h"
#include "ui/offer/UIOffer.h"
#include "ui/rating/UIRating.h"
#include "ui/shop/UIShop.h"

namespace {

// Every draw through SDL's renderer and textures (alpha and colour mod, SDL's blending), as the
// accelerated window does.
class TexturedRenderer final : public SdlRenderer {
public:
    static std::unique_ptr<TexturedRenderer> Create(int w, int h) {
        std::unique_ptr<TexturedRenderer> r(new TexturedRenderer());
        r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* sdl = r->surface_ ? SDL_CreateSoftwareRenderer(r->surface_) : nullptr;
        if (!sdl) return nullptr;
        r->Attach(sdl, false);
        return r;
    }
    ~TexturedRenderer() override {
        Detach();
        if (surface_) SDL_FreeSurface(surface_);
    }
    const char* backendName() const override { return "textured"; }

protected:
    void DoPresent() override { SDL_RenderFlush(sdlRenderer()); }

private:
    TexturedRenderer() = default;
    SDL_Surface* surface_ = nullptr;
};

// SDL's blending rounds differently from ours (it divides by 256 where we divide by 255, and
// applies colour and alpha mod one after the other): up to 3 levels a channel after a few
// layers.
constexpr int kRoundingTolerance = 3;
// SDL turns a copy in two passes of its own (scale, then rotate) and so picks other source
// pixels along a turned sprite's edges and lines than our one-pass blitter: that many pixels of
// a 540x960 frame (0.2 %) may stay apart even one pixel off. The fault this guards against was
// a quarter of a million.
constexpr int kTurnedSamplingPixels = 1000;

struct Difference {
    int pixels = 0;         // off by more than the tolerance
    int x = -1, y = -1;     // the first of them
    uint32_t a = 0, b = 0;  // its two colours
};

int ChannelDistance(uint32_t p, uint32_t q) {
    int most = 0;
    for (int shift = 8; shift <= 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
    return most;
}

// Each pixel of `a` against the same pixel of `b`, within `tolerance` a channel. With `reach`
// 1 a pixel may match one of `b`'s eight neighbours instead: SDL samples a scaled or turned
// copy's source pixels at slightly other places than our blitter does.
Difference Compare(const PixelImage& a, const PixelImage& b, int tolerance, int reach) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.At(x, y);
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy)
                for (int dx = -reach; dx <= reach && !matched; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < b.width && qy < b.height)
                        matched = ChannelDistance(p, b.At(qx, qy)) <= tolerance;
                }
            if (matched) continue;
            if (d.pixels++ == 0) d.x = x, d.y = y, d.a = p, d.b = b.At(x, y);
        }
    }
    return d;
}

std::string Describe(const Difference& d) {
    return fmt::format("{} pixels differ, the first at ({}, {}): {:08x} against {:08x}", d.pixels, d.x, d.y, d.a,
                       d.b);
}

class RendererParity : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        RendererOptions o;
        o.backend = RenderBackend::Window;
        o.targetFrameRate = 0;
        o.firstPictureArt.assign(loading_art::kAll.begin(), loading_art::kAll.end());  // as the game
        auto w = CreateRenderer(o);
        ASSERT_NE(w, nullptr);
        window = static_cast<WindowRenderer*>(w.get());
        ASSERT_TRUE(window->composing()) << "the dummy driver has no GPU";
        const int width = static_cast<int>(w->outputSize().x), height = static_cast<int>(w->outputSize().y);
        composed = std::make_unique<RenderPipeline>(std::move(w));
        composed->Install();  // draws every frame, as the window does
        offscreen = std::make_unique<RenderPipeline>(OffscreenRenderer::Create(width, height));
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // the textured copies' sampling
        textured = std::make_unique<RenderPipeline>(TexturedRenderer::Create(width, height));
    }
    void TearDown() override {
        composed.reset();
        offscreen.reset();
        textured.reset();
        BootFixture::TearDown();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    }

    // The window's art decodes on worker threads; until it has all arrived a sprite may be
    // missing from its picture only (the frame is composed again once it comes).
    void ExpectSamePicture(const std::string& what) {
        for (int i = 0; i < 2000 && !window->artSettled(); ++i) {
            SDL_Delay(2);
            composed->RenderFrame();
        }
        ASSERT_TRUE(window->artSettled()) << what;
        ExpectShownAsDrawn(what);
    }
    // The frame the window last showed against the same frame drawn the two other ways.
    void ExpectShownAsDrawn(const std::string& what) {
        SCOPED_TRACE(what);
        offscreen->RenderFrame();
        textured->RenderFrame();
        PixelImage shown, direct, copied;
        ASSERT_TRUE(composed->renderer().ReadPixels(shown));
        ASSERT_TRUE(offscreen->renderer().ReadPixels(direct));
        ASSERT_TRUE(textured->renderer().ReadPixels(copied));
        const Difference exact = Compare(shown, direct, 0, 0), near = Compare(shown, copied, kRoundingTolerance, 1);
        EXPECT_EQ(exact.pixels, 0) << "composed against off-screen: " << Describe(exact);
        EXPECT_LE(near.pixels, kTurnedSamplingPixels) << "composed against textured: " << Describe(near);
        // To look at a difference: COURTSIDE_PARITY_SHOTS=DIR keeps the three pictures.
        if ((exact.pixels || near.pixels > kTurnedSamplingPixels) && std::getenv("COURTSIDE_PARITY_SHOTS")) {
            const std::string dir = std::getenv("COURTSIDE_PARITY_SHOTS");
            composed->renderer().SaveScreenshot(dir + "/" + what + "-composed.png");
            offscreen->renderer().SaveScreenshot(dir + "/" + what + "-offscreen.png");
            textured->renderer().SaveScreenshot(dir + "/" + what + "-textured.png");
        }
    }

    // A popup's opening: part-way through its animation, then settled.
    template <class Open>
    void ExpectPopup(const std::string& what, Open open) {
        open();
        RunFrames(6);
        ExpectSamePicture(what + " opening");
        RunSeconds(0.5);
        ExpectSamePicture(what);
    }

    WindowRenderer* window = nullptr;
    std::unique_ptr<RenderPipeline> composed, offscreen, textured;
};

TEST_F(RendererParity, EveryScreenLooksTheSameComposedOffscreenAndThroughTextures) {
    StoredProfile(UserData());  // a returning player: the launch shows the app-open ad
    StartBoot();
    RegisterGameScenes();       // the real gameplay scene
    RunFrames(1);
    // The first picture is the whole loading screen, not its text alone on black.
    ExpectShownAsDrawn("first frame");
    RunFrames(1);
    ExpectSamePicture("loading");
    for (int i = 0; i < 20 * 60 && !HouseAdPanel::Current(); ++i) RunFrames(1);
    ASSERT_NE(HouseAdPanel::Current(), nullptr);
    ExpectSamePicture("app-open ad");
    RunSeconds(1);
    ExpectSamePicture("app-open ad later");
    ASSERT_TRUE(RunUntilBooted());
    RunSeconds(1);
    MainMenu* menu = FindFirstObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ExpectSamePicture("home");

    ExpectPopup("shop", [&] { menu->Shop->ShowBallShop(); });
    menu->Shop->gameObject()->SetActive(false);
    ExpectPopup("leaderboard", [&] { menu->UILeaderboard->Show({}); });
    menu->UILeaderboard->gameObject()->SetActive(false);
    ExpectPopup("mode locked", [&] { menu->UIGameModeUnlocked->Show(false, {}); });
    menu->UIGameModeUnlocked->gameObject()->SetActive(false);
    ExpectPopup("rating", [&] { menu->UIRating->Show({}); });
    menu->UIRating->gameObject()->SetActive(false);
    ExpectPopup("debug panel", [&] { menu->UICheat->Show(); });
    menu->UICheat->gameObject()->SetActive(false);
    GamePlayManager* game = GamePlayManager::Instance.Get();
    ASSERT_NE(game, nullptr);
    ExpectPopup("offer", [&] { game->UIEndGame->UIOffer->Show("ball", "ball_fire", true, {}); });
    game->UIEndGame->UIOffer->gameObject()->SetActive(false);
    ExpectPopup("no internet", [&] { game->UIInternet->Show({}); });
    game->UIInternet->gameObject()->SetActive(false);

    for (HouseAdKind kind : {HouseAdKind::Interstitial, HouseAdKind::Rewarded}) {
        HouseAdOptions o;
        o.kind = kind;
        o.closeAfter = 1;
        o.rewardAfter = 2;
        ASSERT_NE(HouseAdPanel::Open(std::move(o)), nullptr);
        RunFrames(1);
        ExpectSamePicture(HouseAdPanel::KindName(kind));
        RunSeconds(1.5);
        ExpectSamePicture(std::string(HouseAdPanel::KindName(kind)) + " closable");
        HouseAdPanel::Current()->Close();
        RunFrames(1);
    }

    // A training game: the court fades in under the HUD, a serve, a miss, the end screen.
    game->CurGameMode = GamePlayManager::GameMode::Training;
    game->OnStartGame();
    RunSeconds(1);
    ExpectSamePicture("court fading in");
    RunSeconds(1.5);
    ExpectSamePicture("hud");
    Input::PointerDown({540, 300});
    RunFrames(1);
    Input::PointerUp();
    RunSeconds(0.8);
    ExpectSamePicture("serve in flight");
    for (int i = 0; i < 20 * 60 && !game->UIEndGame->gameObject()->activeInHierarchy(); ++i) {
        RunFrames(1);
        CloseAdOnceAllowed();
    }
    ASSERT_TRUE(game->UIEndGame->gameObject()->activeInHierarchy());
    RunFrames(6);
    ExpectSamePicture("end screen opening");
    RunSeconds(3);
    ExpectSamePicture("end screen");
}

}  // namespace
