#pragma once
// The loading screen of the boot scene on a canvas of its own, under the ad-loading cover.
#include <array>
#include <string_view>

class UILoading;

UILoading* BuildLoadingScreen();

// The sprites the loading screen draws: the window's first picture waits for them.
namespace loading_art {
inline constexpr std::string_view kBackground = "bg_loading", kLogo = "logo_courtside", kFrame = "progress_frame",
                                  kFill = "progress_fill_green";
inline constexpr std::array<std::string_view, 4> kAll = {kBackground, kLogo, kFrame, kFill};
}  // namespace loading_art
