/*
 * Tests one audio source against a backend that records calls and keeps track of voices without
 * making sound. A source owns one main voice for its clip and any number of one-shot voices, and
 * isPlaying speaks of the main one alone. Changes to volume, mute or clip are plain field writes,
 * which the source passes on to its voices during a frame, so the tests run a frame before they
 * look at the backend. Clip lengths of 0.5 s and 10 s decide which voices can end by themselves.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/EngineFixture.h"

namespace {

using Op = AudioCall::Op;

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = &AudioBackend::UseNull();
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        shortClip = AudioClip::Create("Short", 0.5);
        longClip = AudioClip::Create("Long", 10.0);
    }
    void TearDown() override {
        // The engine goes down first, so sources that are still sounding end against the backend
        // they started on.
        EngineFixture::TearDown();
        AudioBackend::UseNull();
    }

    int CountOps(Op op) const {
        int n = 0;
        for (const auto& c : audio->calls()) n += c.op == op ? 1 : 0;
        return n;
    }
    // Returns a reference into the call record, so copy what you need before the record is cleared
    // or grows.
    const AudioCall& LastPlay() const {
        for (auto it = audio->calls().rbegin(); it != audio->calls().rend(); ++it)
            if (it->op == Op::Play) return *it;
        // Static, so the reference stays valid when no play was found; the failure is reported and
        // the test can go on.
        static AudioCall none{Op::Play, 0, "", 0.f, false};
        ADD_FAILURE() << "no Play recorded";
        return none;
    }

    NullAudioBackend* audio = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> shortClip, longClip;
};

// The backend gets the volume as it should be heard: mute turns 0.8 into 0, and 1.7 is cut to 1.
TEST_F(AudioSourceTest, PlayHandsClipVolumeAndLoopToTheBackend) {
    struct Case {
        float volume;
        bool loop;
        bool mute;
        float expectVolume;
    };
    for (const Case& c : {Case{1.f, false, false, 1.f}, Case{0.4f, true, false, 0.4f}, Case{0.8f, false, true, 0.f},
                          Case{1.7f, true, false, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " loop " << c.loop << " mute " << c.mute);
        // Without this a play that never reached the backend could be hidden by the one recorded
        // for the row before.
        audio->ClearCalls();
        source->clip = shortClip;
        source->volume = c.volume;
        source->loop = c.loop;
        source->mute = c.mute;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        const AudioCall& play = LastPlay();
        EXPECT_EQ(play.clip, "Short");
        EXPECT_FLOAT_EQ(play.volume, c.expectVolume);
        EXPECT_EQ(play.loop, c.loop);
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, OnlyALoopingClipOutlivesItsLength) {
    source->clip = shortClip;  // 0.5 s
    source->Play();
    RunFrames(24);  // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    RunFrames(12);  // 0.6 s
    EXPECT_FALSE(source->isPlaying());

    // Set after the clip ran out: the new play loops, and 3 s is six times its length.
    source->loop = true;
    source->Play();
    RunSeconds(3);
    EXPECT_TRUE(source->isPlaying());
}

// The clip is 30 frames long. It plays 18, waits 120 while paused, then plays 9 more, which makes
// 27 and is still on; 6 more make 33 and end it. If paused time counted, it would be over long
// before the resume.
TEST_F(AudioSourceTest, PausedClipHoldsItsPlaceAndPlayCarriesOn) {
    source->clip = shortClip;
    source->Play();
    RunFrames(18);  // 0.3 s played
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    RunSeconds(2);  // paused time does not count
    EXPECT_TRUE(source->isPaused());

    audio->ClearCalls();
    source->Play();  // after a pause: resume, not restart
    EXPECT_EQ(CountOps(Op::Resume), 1);
    EXPECT_EQ(CountOps(Op::Play), 0);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(9);  // 0.45 s in all
    EXPECT_TRUE(source->isPlaying());
    RunFrames(6);  // 0.55 s
    EXPECT_FALSE(source->isPlaying());
}

// A stop wipes the paused state, so the next play reaches the backend as a new start and not as a
// resume.
TEST_F(AudioSourceTest, UnPauseResumesAndStopForgetsThePlace) {
    source->clip = longClip;
    source->Play();
    source->Pause();
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    source->Stop();
    EXPECT_FALSE(source->isPaused());
    audio->ClearCalls();
    source->Play();  // after a stop: from the start
    EXPECT_EQ(CountOps(Op::Play), 1);
    EXPECT_EQ(CountOps(Op::Resume), 0);
}

TEST_F(AudioSourceTest, PlayWhileSoundingRestartsTheClip) {
    source->clip = longClip;
    source->Play();
    // Copied before the second play, which adds a newer entry to the record.
    const VoiceId first = LastPlay().voice;
    source->Play();
    // The backend answers -1 for a voice that no longer exists, which sets it apart from a silent
    // one at 0.
    EXPECT_EQ(audio->VolumeOf(first), -1.f) << "the first voice ended";
    EXPECT_NE(LastPlay().voice, first);
    EXPECT_EQ(audio->LiveVoiceCount(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheMainClip) {
    source->clip = longClip;
    source->loop = true;
    source->Play();
    source->PlayOneShot(shortClip, 1.f);
    source->PlayOneShot(shortClip, 1.f);
    // The looping main voice and the two one-shots.
    EXPECT_EQ(audio->LiveVoiceCount(), 3);
    EXPECT_EQ(source->clip, longClip);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_EQ(audio->LiveVoiceCount(), 0) << "Stop silences the one-shots too";

    source->PlayOneShot(shortClip, 1.f);
    // The one-shot is sounding here, but after Stop there is no main voice to report.
    EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the main voice";
}

// The source's volume multiplies the scale given to a one-shot: 0.3 times 0.5 gives 0.15. Both
// voices use the 10 s clip, so neither ends while they are compared.
TEST_F(AudioSourceTest, VolumeMuteAndScaleReachSoundingVoicesAtFrameEnd) {
    source->clip = longClip;
    source->Play();
    const VoiceId main = LastPlay().voice;
    source->PlayOneShot(longClip, 0.5f);
    const VoiceId shot = LastPlay().voice;

    source->volume = 0.3f;  // as a volume tween writes it
    RunFrames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(main), 0.3f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(shot), 0.15f);

    // Five quiet frames show that the source compares with what it sent last instead of sending
    // every frame.
    audio->ClearCalls();
    RunFrames(5);
    EXPECT_EQ(CountOps(Op::SetVolume), 0) << "an unchanged volume is not sent again";

    source->mute = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(audio->VolumeOf(main), 0.f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(shot), 0.f);
    EXPECT_TRUE(source->isPlaying()) << "muted still plays";
}

TEST_F(AudioSourceTest, SwappingTheClipEndsTheVoiceOfTheOldOne) {
    source->clip = longClip;
    source->Play();
    source->clip = shortClip;
    // The answer changes with the field, before a frame has run; the old voice itself is gone
    // after the next one.
    EXPECT_FALSE(source->isPlaying());
    RunFrames(1);
    EXPECT_EQ(audio->LiveVoiceCount(), 0);
    source->Play();
    EXPECT_EQ(LastPlay().clip, "Short");
}

TEST_F(AudioSourceTest, NoClipPlaysSilence) {
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr, 1.f);
    EXPECT_FALSE(source->isPlaying());
    // Not even a play without sound may be recorded: a missing clip stops the request inside the
    // source.
    EXPECT_TRUE(audio->calls().empty());
}

// Both the looping main voice and the 10 s one-shot would outlast the single frame by themselves,
// so a live count of 0 can come only from the source ending them.
TEST_F(AudioSourceTest, SourceGoingAwaySilencesEverything) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto* go = GameObject::Create("Temp");
        auto* s = go->AddComponent<AudioSource>();
        s->clip = longClip;
        s->loop = true;
        s->Play();
        s->PlayOneShot(longClip, 1.f);
        ASSERT_EQ(audio->LiveVoiceCount(), 2);
        if (destroy) Object::Destroy(go);
        else go->SetActive(false);
        RunFrames(1);
        EXPECT_EQ(audio->LiveVoiceCount(), 0);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstFrame) {
    auto* go = GameObject::Create("Music");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = longClip;
    music->loop = true;
    music->playOnAwake = true;
    // Setting the flag starts nothing by itself; the source acts on it when its first frame comes.
    EXPECT_FALSE(music->isPlaying());
    RunFrames(1);
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
