/*
 * Shows one full-screen house ad at a time and reports its reward, clicks and closing through the
 * callbacks in its options. Open builds the panel, makes it the current one and holds the game's
 * time; Update then counts unscaled time, grants the reward once and has Refresh bring the
 * countdown, reward bar and close button up to date. The close button, the Escape key and
 * destruction of the object all end in Finish, which releases the hold and runs onClosed a single
 * time.
 */
#include "platform/sdk/ads/HouseAdPanel.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "platform/ui/UiKit.h"

using namespace UiKit;

namespace {
struct Promotion {
    const char* sprite;
    const char* title;
    const char* line;
};
// The game advertises itself: opponents, balls and rackets players can win.
constexpr Promotion kPromotions[] = {
    {"avatar_ginger", "GINGER IS BACK", "The fastest serve on the clay court. Can you return it?"},
    {"ball_fire", "FIRE BALL", "A red-hot ball is waiting in the shop."},
    {"racket_galaxy", "GALAXY RACKET", "Out-of-this-world returns. Unlock it today!"},
    {"avatar_siamese", "RANKED MATCHES", "Beat rivals, earn stars, climb the leaderboard."},
    {"ball_gold", "GOLDEN BALL", "Only for champions. Keep your streak going!"},
    {"avatar_tuxedo", "A NEW RIVAL", "Tuxedo never misses a volley. Challenge him now."},
};
// Follows the table, so a promotion added above joins the rotation by itself.
constexpr int kPromotionCount = static_cast<int>(sizeof(kPromotions) / sizeof(kPromotions[0]));
// Rotates instead of drawing from the shared generator, so ads never change the game's draws.
int gNextPromotion = 0;

// The panel now on screen, empty when there is none. Open refuses a second ad while it is set, and
// Finish clears it.
Ref<HouseAdPanel> gCurrent;

// The ad's own palette, not the game's: a creative brings its colours with it.
constexpr Color kInk = Color::FromRGBA(0x2b2d42ff);
// The alpha is f7, just short of opaque, so a trace of the game still shows through.
constexpr Color kNight = Color::FromRGBA(0x101828f7);
constexpr Color kMuted = Color::FromRGBA(0x98a2b3ff);

// Anchors are fractions of the parent with y up, so {0, 1} is its top left corner.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};
// Shared by Build, which places the bar, and Refresh, which works out the fill's width from both.
constexpr float kBarWidth = 800, kBarInset = 12;
}  // namespace

const char* HouseAdPanel::KindName(HouseAdKind kind) {
    switch (kind) {
        case HouseAdKind::Interstitial: return "interstitial";
        case HouseAdKind::Rewarded: return "rewarded";
        case HouseAdKind::AppOpen: return "app_open";
    }
    // Reached just for a value outside the enum.
    return "interstitial";
}

HouseAdPanel* HouseAdPanel::Current() { return gCurrent.Get(); }

HouseAdPanel* HouseAdPanel::Open(HouseAdOptions options) {
    // A refused ad runs none of its callbacks: the caller has to treat nullptr as its answer.
    if (Current()) return nullptr;
    GameObject* root = GameObject::Create("HouseAd");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = CanvasLayer::kFullscreenAd;
    Object::DontDestroyOnLoad(root);
    auto* panel = root->AddComponent<HouseAdPanel>();
    // Has to precede Build and Refresh, which read the kind and the timings from the options.
    panel->options_ = std::move(options);
    panel->Build();
    panel->Refresh();
    gCurrent = Ref<HouseAdPanel>(panel);
    // On a phone the ad takes the foreground: the game stands still under it. The panel itself
    // counts on real time.
    Time::SetHold(TimeHold::FullscreenAd, true);
    return panel;
}

void HouseAdPanel::Build() {
    Transform* root = transform();
    const Promotion& promo = kPromotions[gNextPromotion];
    // Steps through the table and wraps: after index 5 of the six entries comes 0.
    gNextPromotion = (gNextPromotion + 1) % kPromotionCount;

    // Takes every touch: nothing behind an ad can be pressed.
    auto* backdrop = GameObject::Create("Backdrop", root)->AddComponent<Image>();
    RectTransform::Ensure(backdrop->gameObject())->Stretch();
    backdrop->SetColor(kNight);

    GameObject* badge = Box("AdBadge", root, {40, -40}, {120, 64}, kTopLeft);
    badge->AddComponent<Image>()->SetSprite("panel_light").SetType(Image::Type::Sliced).SetColor(
        Color::FromRGBA(0xffd166ff));
    Label("Label", badge->transform(), "Ad", {0, 0}, {120, 64}, {40, FontStyle::Bold, kInk});

    GameObject* countdown = Box("CountdownText", root, {-200, -70}, {560, 80}, kTopRight);
    auto* countdownText = countdown->AddComponent<Text>();
    countdownText->SetFont(FontStyle::Bold, 44).SetColor(Color::white()).SetAlignment(TextAnchor::MiddleRight);
    countdownText->raycastTarget = false;
    countdownText_ = Ref<Text>(countdownText);

    GameObject* card = Box("Card", root, {0, -20}, {900, 1240});
    card->AddComponent<Image>()->SetSprite("panel_card").SetType(Image::Type::Sliced);
    auto* cardButton = card->AddComponent<Button>();
    cardButton->keyFocus = false;  // Enter or a pad's A never clicks the ad by accident
    // A click is only reported; the ad stays up and its countdown goes on.
    cardButton->onClick.AddListener(this, [this] {
        if (options_.onClick) options_.onClick();
    });
    Sprite("Promo", card->transform(), promo.sprite, {0, 250}, {520, 520})->preserveAspect = true;
    Label("Title", card->transform(), promo.title, {0, -110}, {820, 120}, {76, FontStyle::Bold, kInk});
    Label("Line", card->transform(), promo.line, {0, -250}, {760, 160}, {44, FontStyle::Regular, kInk});
    // Just a picture of a button: it has no Button of its own, as the whole card is the tap
    // target.
    Image* cta = SlicedSprite("CallToAction", card->transform(), "button_green", {0, -450}, {560, 160});
    Label("Label", cta->transform(), "PLAY NOW", {0, 8}, {520, 120}, {60, FontStyle::Bold, Color::white()});

    // The other kinds leave rewardFill_ empty.
    if (options_.kind == HouseAdKind::Rewarded) {
        Image* frame = SlicedSprite("RewardBar", root, "progress_frame", {0, 220}, {kBarWidth, 64}, kBottom);
        // Starts with no width and is anchored at the frame's left, so Refresh only has to widen
        // it.
        Image* fill =
            SlicedSprite("Fill", frame->transform(), "progress_fill_yellow", {kBarInset, 0}, {0, 40}, {0, 0.5f});
        rewardFill_ = Ref<RectTransform>(fill->rectTransform());
    }
    Label("FooterText", root, "Courtside house ad", {0, 120}, {900, 60}, {34, FontStyle::Regular, kMuted}, kBottom);

    GameObject* close = Box("CloseButton", root, {-40, -40}, {140, 140}, kTopRight);
    close->AddComponent<Image>()->SetSprite("button_round_grey");
    Sprite("Icon", close->transform(), "icon_close", {0, 6}, {84, 84});
    close->AddComponent<Button>()->onClick.AddListener(this, [this] { Close(); });
    // Kept so that Refresh can hide the button until closing is allowed; Open calls Refresh right
    // after Build, so it does not show early.
    closeButton_ = Ref<GameObject>(close);
}

void HouseAdPanel::Update() {
    // Once the ad is closed its clock stops, so a reward not reached by then is never granted.
    if (finished_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (options_.kind == HouseAdKind::Rewarded && !rewarded_ && elapsed_ >= options_.rewardAfter) {
        // Set before the callback and even when no reward is granted, so this branch runs once and
        // the text moves on from the countdown.
        rewarded_ = true;
        if (options_.grantsReward && options_.onReward) options_.onReward();
    }
    Refresh();
    // The back key closes the ad as its close button would, in any scene: the launch ad is up
    // before there is any screen that handles keys. A screen that closed it first this frame
    // has left nothing here to close.
    if (Input::GetKeyDown(KeyCode::Escape) && closeAllowed() && Current() == this) Close();
}

void HouseAdPanel::Refresh() {
    if (GameObject* close = closeButton_.Get()) {
        if (close->activeSelf() != closeAllowed()) close->SetActive(closeAllowed());
    }
    std::string text;
    // Rounded up, so the count never shows 0 while time remains: with closeAfter 5 and 4.2 seconds
    // gone, 0.8 reads as 1.
    const int left = static_cast<int>(std::ceil(options_.closeAfter - elapsed_));
    switch (options_.kind) {
        case HouseAdKind::Interstitial:
            if (!closeAllowed()) text = "Close in " + std::to_string(left);
            break;
        case HouseAdKind::AppOpen:
            if (!closeAllowed()) text = "Continue in " + std::to_string(left);
            break;
        case HouseAdKind::Rewarded: {
            const int watch = static_cast<int>(std::ceil(options_.rewardAfter - elapsed_));
            if (!rewarded_) text = "Reward in " + std::to_string(watch);
            else text = options_.grantsReward ? "Reward earned!" : "Thanks for watching";
            if (RectTransform* fill = rewardFill_.Get()) {
                // A reward time of zero counts as full, which avoids dividing by zero; the cap
                // keeps the fill inside its frame.
                const float done = options_.rewardAfter > 0 ? std::min(1.f, elapsed_ / options_.rewardAfter) : 1.f;
                // The inner width is 800 - 2 * 12 = 776, so a quarter of the way through the fill
                // is 194 wide.
                fill->sizeDelta.x = (kBarWidth - 2 * kBarInset) * done;
            }
            break;
        }
    }
    if (Text* t = countdownText_.Get()) t->text = text;
}

void HouseAdPanel::Close() {
    if (finished_) return;
    // Runs onClosed while the panel still exists; the Finish that OnDestroy calls later then
    // returns at once.
    Finish();
    Object::Destroy(gameObject());
}

// Covers a panel destroyed without Close, which would otherwise leave the game held and the caller
// waiting for onClosed.
void HouseAdPanel::OnDestroy() { Finish(); }

void HouseAdPanel::Finish() {
    if (finished_) return;
    // Set first, so a callback that closes or destroys this panel again cannot report twice.
    finished_ = true;
    if (gCurrent.Get() == this) gCurrent.Reset();
    // The slot and the hold are released before onClosed, so a handler may open the next ad at
    // once and that ad's own hold stays on.
    if (!Current()) Time::SetHold(TimeHold::FullscreenAd, false);
    // Moved into a local, so the callback stays alive while it runs whatever becomes of the panel.
    auto onClosed = std::move(options_.onClosed);
    if (onClosed) onClosed();
}
