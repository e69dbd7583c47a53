#pragma once
// The kinds of catalogue item; the profile records which of each the player has unlocked.
enum class ShopItemType : int { Ball = 0, Racket = 1, Opponent = 2 };
