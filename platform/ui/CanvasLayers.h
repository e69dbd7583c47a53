#pragma once
// Every root canvas's sortingOrder, bottom to top, each named once here. Canvases of one order
// fall back on creation order, which changes with the order things are built in (a second boot
// scene builds its services after the first one's kept canvases), so no two canvases that can be
// up at once share an order.
namespace CanvasLayer {
inline constexpr int kScreens = 0;             // the gameplay scene's screens and popups
inline constexpr int kLoading = 900;           // the boot scene's loading screen
inline constexpr int kAdsLoadingCover = 1000;  // the boot service's cover while an ad loads
inline constexpr int kBannerAd = 29000;        // the banner strips, over every screen
inline constexpr int kFullscreenAd = 30000;    // interstitial, rewarded and app-open ads: take every touch
inline constexpr int kAdsDebug = 31000;        // the direct adapter's status lines (hidden in the game)
// Over everything, the ads and their debug lines included: the player must see that progress is
// not being saved. It takes no touch, so it never covers what is under it.
inline constexpr int kSaveNotice = 32000;
}  // namespace CanvasLayer
