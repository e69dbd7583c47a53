#pragma once
// The game's sound clips, each a fixed recipe.
#include <vector>

namespace sfx {

std::vector<float> HitFar();
std::vector<float> HitNear();
std::vector<float> LoseJingle();
std::vector<float> Win();
// Background loop: 12 bars at 120 bpm (24 s) that play seamlessly end to start.
std::vector<float> Bgm1();

}  // namespace sfx
