#pragma once
// Reads the format and length of a clip without decoding it, so a clip knows its length whichever
// backend plays it (the null backend needs it to end non-looping sounds): a PCM WAV file, or Ogg
// Vorbis (the browser build packs its music so, under the same names).
#include <optional>
#include <string>

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 0 for Ogg Vorbis
    long long frames = 0;  // samples per channel

    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
};

// The format of the file at path, or nothing with error set to a short reason.
std::optional<WavInfo> ReadWavInfo(const std::string& path, std::string* error);
