/*
 * Tests how sound clips are loaded by name and how their length is read from the file. One group
 * loads the game's own assets and checks length, sample rate and the background loop's samples.
 * The other builds small WAV and Ogg byte strings, writes them to a temporary asset folder and
 * loads them through the same AudioClip::Load. A refused file shows up as a null clip plus one
 * captured warning, so the tests count log lines as well as checking pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavInfo.h"
#include "support/EngineFixture.h"

namespace {

class AudioClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioClip::SetAssetDir(COURTSIDE_ASSET_DIR);
    }
    // The asset folder is set through a static call and one test points it at its own data folder,
    // so it is put back before the engine fixture goes down.
    void TearDown() override {
        AudioClip::SetAssetDir(COURTSIDE_ASSET_DIR);
        EngineFixture::TearDown();
    }
    // Callers pass the clip name inside quotes, so a warning about "../HitNear" is not counted for
    // "HitNear".
    int WarningsAbout(const std::string& part) const {
        int n = 0;
        for (const auto& l : Debug::Captured())
            n += (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) ? 1 : 0;
        return n;
    }
};

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out;
    // Samples start at byte 44, which is 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the data
    // header. This holds only for a file with no other chunk before its data. An odd last byte is
    // dropped, and a file that cannot be opened gives an empty vector.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        out.push_back(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    return out;
}

// Builds a 16-bit WAV of silence. Only the header fields vary, so each case can break one thing: a
// format other than 1 (PCM), or no data chunk at all.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint32_t dataBytes, bool withData = true) {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    std::string s = "RIFF" + le(36 + dataBytes, 4) + "WAVE";
    s += "LIST" + le(4, 4) + "INFO";  // a chunk to skip
    s += "fmt " + le(16, 4) + le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * 2, 4) +
         le(channels * 2, 2) + le(16, 2);
    if (withData) s += "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
    return s;
}

TEST_F(AudioClipTest, GameClipsAreBuiltWithUsableLengths) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    for (const Case& c : {Case{"HitFar", 0.05, 0.6}, Case{"HitNear", 0.05, 0.6}, Case{"LoseJingle", 0.5, 3.0},
                          Case{"win", 0.5, 3.0}, Case{"BGM1", 20.0, 120.0}}) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_EQ(clip->frequency(), 44100);
    }
    EXPECT_EQ(AudioClip::Load("HitNear"), AudioClip::Load("HitNear")) << "clips are cached";
}

TEST_F(AudioClipTest, BackgroundLoopHasNoSeam) {
    const auto s = ReadSamples(std::string(COURTSIDE_ASSET_DIR) + "/audio/BGM1.wav");
    ASSERT_GT(s.size(), 44100u * 20);
    // The largest step between neighbouring samples is the yardstick for the jump a listener gets
    // when the last sample is followed by the first.
    int maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << "the jump from end to start is no bigger than any step";
    auto rms = [&](size_t from, size_t n) {
        double sum = 0;
        for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(n));
    };
    // A fifth of a second, 8820 samples. The length check above keeps the tail's start index from
    // wrapping below zero.
    const size_t window = 44100 / 5;
    const double head = rms(0, window), tail = rms(s.size() - window, window);
    EXPECT_GT(tail, head * 0.4) << "the loop does not fade out before its end";
    EXPECT_GT(head, 500.0) << "the loop starts sounding, not from silence";
}

TEST_F(AudioClipTest, MissingOrBadNamesWarnOnceAndGiveSilence) {
    for (const char* name : {"NoSuchClip", "../HitNear", "sub/HitNear", ""}) {
        SCOPED_TRACE(name);
        Debug::ClearCaptured();
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        // The second load must fail quietly: the count below stays at one warning for two
        // attempts.
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_EQ(WarningsAbout("\"" + std::string(name) + "\""), 1);
    }
}

// An Ogg stream as the encoder writes it, cut to what the reader looks at: the first page with the
// identification header of CODEC, a page in the middle and the last page at GRANULE.
std::string Ogg(const std::string& codec, uint8_t channels, uint32_t rate, uint64_t granule) {
    auto le = [](uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    auto page = [&](uint64_t position, const std::string& body) {
        // A 27-byte page header, one segment length, then the body. One length byte is enough
        // because the bodies stay under 255 bytes.
        return "OggS" + std::string(1, '\0') + std::string(1, '\2') + le(position, 8) + le(7, 4) + le(0, 4) + le(0, 4) +
               std::string(1, '\1') + std::string(1, char(body.size())) + body;
    };
    const std::string id = "\1" + codec + le(0, 4) + std::string(1, char(channels)) + le(rate, 4) + std::string(12, '\0') + "\xb8\1";
    // The middle page stands at half a second, so a reader that stopped there would get the wrong
    // length. The page after GRANULE carries position -1, which in Ogg means no packet ends on it,
    // so it must not be taken for the length.
    return page(0, id) + page(rate / 2, std::string(40, 'x')) + page(granule, std::string(40, 'y')) +
           page(~uint64_t(0), std::string(8, 'z'));
}

TEST_F(AudioClipTest, ReadsOnlyWellFormedPcmWavOrOggVorbis) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        double seconds;
    };
    // WAV length is data bytes over bytes per second: stereo has 44100 bytes at 22050 * 4 per
    // second, so 0.5 s. Ogg positions count samples per channel, so 11025 at 44100 is 0.25 s
    // whatever the channel count. The cut at 40 bytes leaves the 28-byte page header and 12 bytes
    // of the identification header, ending just before the rate.
    const Case cases[] = {
        {"mono", Wav(1, 1, 8000, 8000 * 2), true, 1.0},
        {"stereo", Wav(1, 2, 22050, 22050 * 4 / 2), true, 0.5},
        {"float_format", Wav(3, 1, 8000, 16000), false, 0},
        {"no_data", Wav(1, 1, 8000, 0, false), false, 0},
        {"garbage", std::string("this is not audio at all, not even close"), false, 0},
        {"empty", std::string(), false, 0},
        {"ogg_mono", Ogg("vorbis", 1, 22050, 22050 * 3), true, 3.0},
        {"ogg_stereo", Ogg("vorbis", 2, 44100, 44100 / 4), true, 0.25},
        {"ogg_opus", Ogg("opusxx", 2, 48000, 48000), false, 0},
        {"ogg_cut", Ogg("vorbis", 1, 22050, 22050).substr(0, 40), false, 0},
        {"ogg_no_rate", Ogg("vorbis", 1, 0, 22050), false, 0},
    };
    const auto dir = dataFolder / "assets";
    std::filesystem::create_directories(dir / "audio");
    for (const Case& c : cases) {
        // The Ogg cases get a .wav name too, so the loader has to tell the format from the bytes.
        std::ofstream(dir / "audio" / (std::string(c.name) + ".wav"), std::ios::binary) << c.bytes;
    }
    AudioClip::SetAssetDir(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Load(c.name);
        EXPECT_EQ(clip != nullptr, c.ok);
        if (clip) EXPECT_NEAR(clip->length(), c.seconds, 1e-9);
        else EXPECT_EQ(WarningsAbout(std::string("\"") + c.name + "\""), 1);
    }
}

}  // namespace
