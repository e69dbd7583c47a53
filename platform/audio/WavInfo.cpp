/*
 * Finds a clip's channels, sample rate and length from the fields stored in the file. ReadWavInfo
 * goes by the first twelve bytes, not by the file name: it either hands the stream to the Ogg
 * reader or walks the RIFF chunks itself until it meets the samples. Failures go through Fail,
 * which turns a short reason into an empty result, so a caller gets complete values or none.
 */
#include "platform/audio/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// The cast on the top byte matters: shifted as an int, a value of 128 or more would run into the
// sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

uint64_t Le64(const unsigned char* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

// Ogg Vorbis: the format from the identification header, which opens the first page; the length
// from the granule position (samples per channel so far) of the last page.
std::optional<WavInfo> ReadOggVorbisInfo(std::ifstream& in, std::string* error) {
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    // The whole file is loaded because the two facts sit at opposite ends: the format in the first
    // page, the length in the last.
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(error, "file cut off");
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader) return Fail(error, "Ogg page cut off");
    const size_t segments = bytes[26];
    // The header's last byte counts the entries of the segment table that follows, one byte each;
    // with one segment the packet starts at byte 28.
    const size_t packet = kPageHeader + segments;
    if (bytes.size() < packet + 16) return Fail(error, "Ogg page cut off");
    const unsigned char* id = bytes.data() + packet;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return Fail(error, "Ogg but not Vorbis");
    WavInfo info;
    info.channels = id[11];
    info.sampleRate = int(Le32(id + 12));
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "bad format values");
    // Searches backwards so that the first hit is the last page. In a 100-byte file it starts at
    // offset 73, the last place a 27-byte header still fits.
    for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
        const uint64_t granule = Le64(bytes.data() + at + 6);
        if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
        info.frames = static_cast<long long>(granule);
        return info;
    }
    return Fail(error, "no Ogg page with a position");
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open file");
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return Fail(error, "file too short");
    if (std::memcmp(head, "OggS", 4) == 0) return ReadOggVorbisInfo(in, error);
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
            // Extra format bytes are skipped, plus the pad byte after an odd size: a size of 18
            // moves on by 2, a size of 16 by 0.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before format");
            // The size counts bytes over all channels: 176400 bytes at 4 per frame are 44100
            // frames. The format check above keeps blockAlign from being zero.
            info.frames = size / uint32_t(blockAlign);
            return info;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);  // chunks are word aligned
        }
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}
