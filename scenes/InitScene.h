#pragma once
// Builders of the boot scene "Init": every long-lived service of the game (each a top-level
// object named after its class, so it survives into the gameplay scene) and the boot service with
// its ad-loading cover. The loading screen that goes with it is ui/UILoadingBuilder.

class GameObject;
class GameService;

void BuildBootServices();
GameService* BuildGameService();

