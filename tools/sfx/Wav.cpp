/*
 * Writes float samples as a mono 16-bit WAV in one forward pass, with sizes computed up front so
 * the header needs no patching. Put16 and Put32 emit the low byte first, whatever the host's byte
 * order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Bytes after this field and before the samples: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Maps -1 to -32767 and 1 to 32767, so both ends fit int16_t.
        Put16(out, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return bool(out);
}

}  // namespace sfx
