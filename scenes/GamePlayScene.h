#pragma once
// The gameplay scene "GamePlay": camera, audio, the screens and the court with its match
// controller. Registered with the scene manager by RegisterGameScenes.
class Scene;

void BuildGamePlayScene(Scene& scene);
void RegisterGamePlayScene();
