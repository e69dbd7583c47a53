// The SDL_mixer backend on SDL's disk driver (a file instead of a sound card): long loops stream
// on the music channel, and every voice answers the same controls either way.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/engine/Assets.h"
#include "support/EngineFixture.h"

namespace {

// Mono 16-bit silence at 44.1 kHz.
void WriteWav(const std::filesystem::path& file, double seconds) {
    const auto samples = static_cast<uint32_t>(seconds * 44100);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    const std::string silence(samples * 2, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class SdlMixerBackend : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(dataFolder / "audio");
        WriteWav(dataFolder / "audio" / "loop.wav", 10);
        WriteWav(dataFolder / "audio" / "other_loop.wav", 10);
        WriteWav(dataFolder / "audio" / "hit.wav", 0.2);
        AudioClip::ClearCache();
        AudioClip::SetAssetDir(dataFolder.string());
        SDL_SetHint("SDL_AUDIODRIVER", "disk");
        setenv("SDL_DISKAUDIOFILE", (dataFolder / "out.raw").c_str(), 1);
        backend = SdlMixerAudioBackend::Open();
    }
    void TearDown() override {
        ExpectLaterAssets(AssetDir());  // as the game starts: nothing pending here
        backend.reset();
        AudioClip::ClearCache();
        AudioClip::SetAssetDir(COURTSIDE_ASSET_DIR);
        SDL_ResetHint("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
    std::unique_ptr<SdlMixerAudioBackend> backend;
};

}  // namespace

TEST_F(SdlMixerBackend, LoopsStreamedOrDecodedAnswerEveryControl) {
    ASSERT_NE(backend, nullptr);
    auto loop = AudioClip::Load("loop"), other = AudioClip::Load("other_loop"), hit = AudioClip::Load("hit");
    ASSERT_TRUE(loop && other && hit);
    // The first long loop streams; a second one while it plays, and a short loop, are decoded.
    for (const AudioClip* clip : {loop.get(), other.get(), hit.get()}) {
        SCOPED_TRACE(clip->name());
        const VoiceId v = backend->Play({clip, 0.5f, true});
        ASSERT_NE(v, 0u);
        EXPECT_EQ(backend->State(v), VoiceState::Playing);
        backend->SetVolume(v, 0.2f);
        backend->Pause(v);
        EXPECT_EQ(backend->State(v), VoiceState::Paused);
        backend->Resume(v);
        EXPECT_EQ(backend->State(v), VoiceState::Playing);
    }
    const VoiceId again = backend->Play({loop.get(), 1.f, true});
    backend->Stop(again);
    EXPECT_EQ(backend->State(again), VoiceState::Stopped);
}

// Music in a package still on its way holds the music voice silently, steered as any voice, and
// streams, as steered meanwhile, once its file has landed; an effect on its way plays silence
// without a warning and sounds once it is here.
TEST_F(SdlMixerBackend, MusicOnItsWayStartsWhenItsPackageLands) {
    ASSERT_NE(backend, nullptr);
    {
        std::ofstream later(dataFolder / "later.txt");
        later << "audio/later_loop.wav 10 1 44100\naudio/later_hit.wav 0.2 1 44100\n";
    }
    ExpectLaterAssets(dataFolder);
    auto music = AudioClip::Load("later_loop"), hit = AudioClip::Load("later_hit");
    ASSERT_TRUE(music && hit);
    EXPECT_DOUBLE_EQ(music->length(), 10);
    EXPECT_EQ(backend->Play({hit.get(), 1.f, false}), 0u);
    const VoiceId v = backend->Play({music.get(), 0.5f, true});
    ASSERT_NE(v, 0u);
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
    backend->Pause(v);
    EXPECT_EQ(backend->State(v), VoiceState::Paused);
    EXPECT_FALSE(Mix_PlayingMusic());

    WriteWav(dataFolder / "audio" / "later_loop.wav", 10);
    WriteWav(dataFolder / "audio" / "later_hit.wav", 0.2);
    AssetsArrived();
    backend->FilesArrived();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(backend->State(v), VoiceState::Paused);
    backend->Resume(v);
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
    EXPECT_NE(backend->Play({hit.get(), 1.f, false}), 0u);
    for (const auto& l : Debug::Captured()) EXPECT_NE(l.level, LogLevel::Warning) << l.text;
    backend->Stop(v);
    EXPECT_EQ(backend->State(v), VoiceState::Stopped);
}
