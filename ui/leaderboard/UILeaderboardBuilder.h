#pragma once
class GameObject;
class Transform;
class UILeaderboard;

// The leaderboard popup on `canvas`, closed: a scrolling list of rows, the player's fixed row
// "MyRank" below it and the close control "UnlockButton".
UILeaderboard* BuildUILeaderboard(Transform* canvas);
// One row (the panel's row template).
GameObject* BuildLeaderboardRow(Transform* parent);
