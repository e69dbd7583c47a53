/*
 * Checks the controller's effects, stored switches, haptics, global instance and the builder that
 * makes the shipped controller. One-shot effects go through the sfx source, where they overlap,
 * and looping ones through the rush source, which holds one at a time. Repeated effects are held
 * back per clip name by a countdown that runs with the frames, so those tests mix requests with
 * exact frame counts. Switches are static and live in the preference store, so they take effect
 * without a controller being told.
 */
#include <gtest/gtest.h>

#include "AudioControllerFixture.h"
#include "audio/AudioControllerBuilder.h"
#include "platform/engine/Tweens.h"

namespace {

using AudioControllerTest = AudioControllerFixture;

// A refused request still sets the hold back to its full length. The first sounds at 0 s, the try
// at 0.25 s moves the end of the hold to 0.75 s, and the try at 0.65 s moves it to 1.15 s, so the
// one at 1.2 s sounds.
TEST_F(AudioControllerTest, DelayedEffectIsHeldBackAndEveryRequestRestartsTheHold) {
    struct Step {
        int framesBefore;
        const char* name;
        float delay;
        bool sounds;
    };
    const Step steps[] = {
        {0, SoundName::HitNear, 0.5f, true},
        {15, SoundName::HitNear, 0.5f, false},  // 0.25 s later: held
        {0, SoundName::HitFar, 0.5f, true},     // another effect has its own hold
        {24, SoundName::HitNear, 0.5f, false},  // 0.65 s after the first, but 0.4 s after the last try
        {0, SoundName::HitNear, 0.f, true},     // no delay asked: never held
        {33, SoundName::HitNear, 0.5f, true},   // 0.55 s of quiet
        {0, SoundName::HitNear, 0.5f, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        RunFrames(s.framesBefore);
        // Clearing before each request makes the count below belong to this step alone.
        audio->ClearCalls();
        controller->PlaySFX(s.name, 1.f, false, s.delay);
        EXPECT_EQ(Plays(s.name), s.sounds ? 1 : 0);
    }
    // Holds run down to zero and stay, they are not forgotten.
    RunFrames(60);
    // Asserted first because at() throws on a missing key.
    ASSERT_TRUE(controller->soundFXDelay.contains(SoundName::HitNear));
    EXPECT_EQ(controller->soundFXDelay.at(SoundName::HitNear), 0.f);
}

TEST_F(AudioControllerTest, EffectsOverlapOnTheOneShotChannelAtTheAskedVolume) {
    controller->PlaySFX(SoundName::HitFar, 0.4f);
    controller->PlaySFX(SoundName::HitNear, 0.4f);
    EXPECT_EQ(audio->LiveVoiceCount(), 2);
    EXPECT_FLOAT_EQ(sfx->volume, 0.4f);
    EXPECT_FALSE(sfx->clip);  // one-shots leave the channel's clip alone
}

// The refused request asks for a 0.5 s hold and the next one comes in the same frame, so it could
// not sound if the silent one had started the hold.
TEST_F(AudioControllerTest, SoundSwitchOffSilencesEffectsWithoutHoldingThem) {
    controller->EnableSoundFx(false);
    controller->PlaySFX(SoundName::HitNear, 1.f, false, 0.5f);
    controller->PlaySFX(SoundName::HitFar, 1.f, true, 0.f);
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_FALSE(rush->isPlaying());

    controller->EnableSoundFx(true);
    controller->PlaySFX(SoundName::HitNear, 1.f, false, 0.5f);  // the silent request held nothing
    EXPECT_EQ(Plays(SoundName::HitNear), 1);
}

TEST_F(AudioControllerTest, LoopingEffectAskedAgainKeepsPlayingWithoutRestart) {
    controller->PlaySFX(SoundName::HitFar, 0.7f, true);
    RunFrames(30);  // past the clip's length: it loops
    controller->PlaySFX(SoundName::HitFar, 1.f, true);
    EXPECT_EQ(Plays(SoundName::HitFar), 1);
    EXPECT_TRUE(rush->isPlaying());
    EXPECT_TRUE(rush->loop);
    // The repeated request asked for volume 1, yet the running loop keeps the 0.7 it started with.
    EXPECT_FLOAT_EQ(rush->volume, 0.7f);

    controller->PlaySFX(SoundName::HitNear, 1.f, true);  // another loop replaces it
    EXPECT_EQ(Plays(SoundName::HitNear), 1);
    // One live voice shows that the first loop was ended, not just joined by the second.
    EXPECT_EQ(audio->LiveVoiceCount(), 1);

    controller->StopSFX();
    EXPECT_FALSE(rush->isPlaying());
    controller->PlaySFX(SoundName::HitNear, 1.f, true);  // stopped: it starts again
    // The record was not cleared in between, so this counts the start before StopSFX and the one
    // after it.
    EXPECT_EQ(Plays(SoundName::HitNear), 2);
}

TEST_F(AudioControllerTest, UnknownClipNamesPlayNothing) {
    for (const char* name : {"Hitnear", "", "BGM2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(controller->GetAudioClip(name), nullptr);
        controller->PlaySFX(name);
        controller->PlaySFX(name, 1.f, true);
        // A looping request for an unknown name must not even reach the channel: no clip is left
        // on it for a later play to pick up.
        EXPECT_FALSE(rush->clip);
        EXPECT_FALSE(rush->isPlaying());
    }
    EXPECT_TRUE(audio->calls().empty());
    ASSERT_NE(controller->GetAudioClip("win"), nullptr);
    EXPECT_EQ(controller->GetAudioClip("win")->name(), "win");
}

TEST_F(AudioControllerTest, SwitchesReadTheStoreAndSaveAtOnce) {
    struct Switch {
        const char* key;
        bool (*read)();
        void (*write)(bool);
    };
    // Each name is an overloaded pair; the type of the field decides whether the reader or the
    // writer is taken.
    const Switch switches[] = {
        {"EnableMusic", &AudioController::EnableMusic, &AudioController::EnableMusic},
        {"EnableSoundFx", &AudioController::EnableSoundFx, &AudioController::EnableSoundFx},
        {"EnableHaptic", &AudioController::EnableHaptic, &AudioController::EnableHaptic},
    };
    struct Stored {
        int value;
        bool on;
    };
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.key);
        EXPECT_TRUE(sw.read());  // on until the player says otherwise
        // The store holds whole numbers and a value above zero counts as on, so 2 reads as on and
        // -1 as off.
        for (Stored s : {Stored{0, false}, Stored{1, true}, Stored{2, true}, Stored{-1, false}}) {
            PlayerPrefs::SetInt(sw.key, s.value);
            EXPECT_EQ(sw.read(), s.on) << "stored " << s.value;
        }
        for (bool on : {false, true}) {
            sw.write(on);
            EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
            // The default of -5 is a value the switch never writes, so a missing key cannot pass
            // for a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt(sw.key, -5), on ? 1 : 0);
        }
    }
}

// InitHaptic itself plays a medium impact, which is why two calls give two different types. With
// the switch off both methods stop before the record, so neither the record nor the handler grows.
TEST_F(AudioControllerTest, HapticsFollowTheirSwitchAndReachTheRumbleHandler) {
    std::vector<HapticType> rumbled;
    Haptics::SetRumbleHandler([&](HapticType type, HapticRumble) { rumbled.push_back(type); });

    controller->InitHaptic();
    controller->PlayHaptic(HapticType::LightImpact);
    AudioController::EnableHaptic(false);
    controller->InitHaptic();
    controller->PlayHaptic(HapticType::LightImpact);

    ASSERT_EQ(Haptics::calls().size(), 2u);
    EXPECT_EQ(Haptics::calls()[0].type, HapticType::MediumImpact);
    EXPECT_EQ(Haptics::calls()[1].type, HapticType::LightImpact);
    EXPECT_EQ(rumbled, (std::vector<HapticType>{HapticType::MediumImpact, HapticType::LightImpact}));
}

// The exception must not escape PlayHaptic, and the second call must still be recorded after the
// first one failed.
TEST_F(AudioControllerTest, AFailingRumbleIsLoggedAndTheRecordGoesOn) {
    Haptics::SetRumbleHandler([](HapticType, HapticRumble) { throw std::runtime_error("controller gone"); });
    controller->PlayHaptic(HapticType::MediumImpact);
    controller->PlayHaptic(HapticType::MediumImpact);
    EXPECT_EQ(Haptics::calls().size(), 2u);
    EXPECT_TRUE(Logged(LogLevel::Error, "controller gone"));

    Haptics::SetRumbleHandler({});  // headless: recorded only
    controller->PlayHaptic(HapticType::LightImpact);
    EXPECT_EQ(Haptics::calls().size(), 3u);
}

// Makes eleven more calls than the record may hold. Its exact size is left open; what counts is
// that it stays within the limit and that the newest call is kept.
TEST_F(AudioControllerTest, HapticRecordKeepsTheLatestCalls) {
    for (size_t i = 0; i < Haptics::kMaxRecorded + 10; ++i) Haptics::Play(HapticType::Selection);
    Haptics::Play(HapticType::HeavyImpact);
    EXPECT_LE(Haptics::calls().size(), Haptics::kMaxRecorded);
    EXPECT_EQ(Haptics::calls().back().type, HapticType::HeavyImpact);
}

TEST_F(AudioControllerTest, InstanceIsTheLatestControllerAndEmptyOnceItIsGone) {
    EXPECT_EQ(AudioController::Instance.Get(), controller);
    auto* second = GameObject::Create("Other")->AddComponent<AudioController>();
    EXPECT_EQ(AudioController::Instance.Get(), second);
    Object::Destroy(second->gameObject());
    // The first controller still exists, but the instance does not fall back to it, and it reads
    // as empty before another frame runs.
    EXPECT_FALSE(AudioController::Instance);
}

TEST_F(AudioControllerTest, BuiltControllerHoldsEveryShippedClipAndStartsTheMusic) {
    // The fixture's controller goes first, so that the built one is alone in the scene. The
    // fixture's pointer to it must not be used from here on.
    Object::DestroyImmediate(controller->gameObject());
    GameObject* root = BuildAudioController(nullptr);
    auto* built = root->GetComponent<AudioController>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(AudioController::Instance.Get(), built);
    ASSERT_TRUE(built->pRushAudio && built->pSFXAudio && built->pMusic);
    for (const char* name : {SoundName::HitFar, SoundName::HitNear, SoundName::LoseJingle, SoundName::Win,
                             SoundName::BG1}) {
        SCOPED_TRACE(name);
        auto clip = built->GetAudioClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0);
    }
    // The music starts with the first frame, not while the controller is being built.
    RunFrames(1);
    EXPECT_TRUE(built->pMusic->isPlaying());
    EXPECT_EQ(built->pMusic->clip->name(), SoundName::BG1);
    EXPECT_LT(built->pMusic->volume, 1.f);  // fading in
    RunFrames(30);
    EXPECT_FLOAT_EQ(built->pMusic->volume, 1.f);
    EXPECT_GE(built->pMusic->clip->length(), 20.0);
}

}  // namespace
