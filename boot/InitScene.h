#pragma once
// Builders of the boot scene "Init": every long-lived service of the game (each a top-level
// object named after its class, so it survives into the gameplay scene), the boot service with
// its ad-loading cover, and the loading screen (which goes with the boot scene).
#include <array>
#include <string_view>

class GameObject;
class GameService;
class UILoading;

void BuildBootServices();
GameService* BuildGameService();
UILoading* BuildLoadingScreen();

// The sprites the loading screen draws: the window's first picture waits for them.
namespace loading_art {
inline constexpr std::string_view kBackground = "bg_loading", kLogo = "logo_courtside", kFrame = "progress_frame",
                                  kFill = "progress_fill_green";
inline constexpr std::array<std::string_view, 4> kAll = {kBackground, kLogo, kFrame, kFill};
}  // namespace loading_art
