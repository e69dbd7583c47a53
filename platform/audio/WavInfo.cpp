/*
 * Walks the chunks of a RIFF file up to the data chunk and derives the length from that chunk's
 * declared size, without reading samples. The format chunk must come first, because its block size
 * is the divisor. Other chunks are skipped, and each failure returns through Fail with a reason.
 */
#include "platform/audio/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// Assembled byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex gives
// 44100. The top byte is widened to unsigned before its shift to keep it out of the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open file");
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return Fail(error, "file too short");
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    WavInfo info;
    bool haveFormat = false;
    int blockAlign = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, "format chunk too short");
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return Fail(error, "format chunk cut off");
            if (Le16(fmt) != 1) return Fail(error, "not PCM");
            info.channels = Le16(fmt + 2);
            info.sampleRate = int(Le32(fmt + 4));
            blockAlign = Le16(fmt + 12);
            info.bitsPerSample = Le16(fmt + 14);
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0)
                return Fail(error, "bad format values");
            haveFormat = true;
            // Skips what is left of the chunk plus its padding byte: size 18 skips 2, and size 17
            // skips 1 and 1.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before format");
            // 176400 bytes with a block of 4 are 44100 frames; an incomplete last frame is
            // dropped.
            info.frames = size / uint32_t(blockAlign);
            return info;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are word aligned
        }
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}
