#pragma once
// Registers the builders of the game's scenes with the scene manager. Call once at start-up,
// before SceneManager::LoadScene("Init").
void RegisterGameScenes();
