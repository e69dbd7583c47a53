#pragma once
// 16-bit PCM WAV output for the synthesised clips.
#include <string>
#include <vector>

namespace sfx {

// Writes mono samples in [-1, 1] (clamped) as 16-bit PCM. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace sfx
