#pragma once
// A controller with its three channels on the null backend, its clips made in memory (so the
// tests need no asset files), and an empty haptics record.
#include <algorithm>
#include <string>

#include "audio/AudioController.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/sdk/haptics/Haptics.h"
#include "support/EngineFixture.h"

class AudioControllerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = &AudioBackend::UseNull();
        Haptics::ClearCalls();
        Haptics::SetRumbleHandler({});
        GameObject* root = GameObject::Create("AudioController");
        controller = root->AddComponent<AudioController>();
        rush = GameObject::Create("RushAudio", root->transform())->AddComponent<AudioSource>();
        sfx = GameObject::Create("SFXAudio", root->transform())->AddComponent<AudioSource>();
        music = GameObject::Create("Music", root->transform())->AddComponent<AudioSource>();
        controller->pRushAudio = rush;
        controller->pSFXAudio = sfx;
        controller->pMusic = music;
        // Effects last 0.3 s, or 18 frames, so a test can soon outrun one; the 30 s music clips
        // outlast the tests.
        for (const char* name : {SoundName::HitFar, SoundName::HitNear, SoundName::LoseJingle, SoundName::Win})
            controller->ListAudio.push_back(AudioClip::Create(name, 0.3));
        controller->ListAudio.push_back(AudioClip::Create(SoundName::BG1, 30));
        controller->ListAudio.push_back(AudioClip::Create("BGM9", 30));
        music->loop = true;
    }
    void TearDown() override {
        // A handler may hold references to a test's local variables, so it must not outlive the
        // test body.
        Haptics::SetRumbleHandler({});
        EngineFixture::TearDown();
        AudioBackend::UseNull();
    }

    // Voices started for a clip since the last ClearCalls.
    int Plays(const std::string& clip) const {
        return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(), [&](const AudioCall& c) {
            return c.op == AudioCall::Op::Play && c.clip == clip;
        }));
    }
    std::string MusicClip() const { return music->clip ? music->clip->name() : std::string(); }
    // What the player hears of the music now: the loudest music voice sounding, 0 when none.
    float MusicHeard() const {
        float loudest = 0;
        for (const AudioCall& c : audio->calls())
            if (c.op == AudioCall::Op::Play && c.loop && audio->State(c.voice) == VoiceState::Playing)
                loudest = std::max(loudest, audio->VolumeOf(c.voice));
        return loudest;
    }

    NullAudioBackend* audio = nullptr;
    AudioController* controller = nullptr;
    AudioSource* rush = nullptr;
    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;
};
