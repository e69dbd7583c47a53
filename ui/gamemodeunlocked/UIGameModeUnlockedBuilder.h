#pragma once
// The ranking-mode popup of the gameplay scene, closed.
class Transform;
class UIGameModeUnlocked;

UIGameModeUnlocked* BuildUIGameModeUnlocked(Transform* canvas);
