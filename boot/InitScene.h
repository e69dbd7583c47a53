#pragma once
// Builders of the boot scene "Init": every long-lived service of the game (each a top-level
// object named after its class, so it survives into the gameplay scene), the boot service with
// its ad-loading cover, and the loading screen (which goes with the boot scene).
class GameObject;
class GameService;
class UILoading;

void BuildBootServices();
GameService* BuildGameService();
UILoading* BuildLoadingScreen();
