// Sound stands still while game time does (the pause card, the background, a full-screen ad) and
// carries on from where it was: the same voices, paused and resumed, never started over.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "AudioControllerFixture.h"
#include "platform/engine/Application.h"

// Readable states in failure messages.
inline void PrintTo(VoiceState state, std::ostream* os) {
    *os << (state == VoiceState::Playing ? "Playing" : state == VoiceState::Paused ? "Paused" : "Stopped");
}

namespace {

using Op = AudioCall::Op;

class AudioHoldTest : public AudioControllerFixture {
protected:
    void TearDown() override {
        Application::BringToForeground();
        AudioControllerFixture::TearDown();
    }

    // The latest voice started for a clip; 0 when none was.
    VoiceId VoiceOf(const std::string& clip) const {
        for (auto it = audio->calls().rbegin(); it != audio->calls().rend(); ++it)
            if (it->op == Op::Play && it->clip == clip) return it->voice;
        return 0;
    }
    VoiceState StateOf(const std::string& clip) const { return audio->State(VoiceOf(clip)); }

    // Music at full volume, the looping effect and a one-shot a third of the way through.
    void EverythingSounds() {
        controller->PlayBgMusic(SoundName::BG1);
        controller->PlaySFX(SoundName::Win, 1, true);
        RunFrames(30);  // the music's fade-in is over
        controller->PlaySFX(SoundName::HitFar);  // 0.3 s
        RunFrames(6);
    }
};

struct Hold {
    const char* name;
    std::function<void(bool)> set;
};

const Hold kHolds[] = {
    {"minimised or hidden", [](bool on) { on ? Application::SendToBackground() : Application::BringToForeground(); }},
    {"under a full-screen ad", [](bool on) { Time::SetHold(TimeHold::FullscreenAd, on); }},
    {"on the pause card", [](bool on) { Time::SetHold(TimeHold::PauseMenu, on); }},
};

TEST_F(AudioHoldTest, EverySoundStandsStillWhileTimeIsHeldAndCarriesOnFromWhereItWas) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        EverythingSounds();
        const VoiceId voices[] = {VoiceOf(SoundName::BG1), VoiceOf(SoundName::Win), VoiceOf(SoundName::HitFar)};
        const VoiceId musicVoice = voices[0];
        audio->ClearCalls();

        hold.set(true);
        RunFrames(120);  // far longer than the one-shot has left
        for (VoiceId voice : voices) EXPECT_EQ(audio->State(voice), VoiceState::Paused) << "voice " << voice;
        EXPECT_TRUE(music->isPlaying()) << "the game still counts the music as on";
        EXPECT_TRUE(rush->isPlaying());
        EXPECT_EQ(Plays(SoundName::BG1) + Plays(SoundName::Win) + Plays(SoundName::HitFar), 0);

        hold.set(false);
        for (VoiceId voice : voices) EXPECT_EQ(audio->State(voice), VoiceState::Playing) << "voice " << voice;
        EXPECT_FLOAT_EQ(audio->VolumeOf(musicVoice), 1.f) << "back at the volume it had";
        EXPECT_EQ(Plays(SoundName::BG1) + Plays(SoundName::Win) + Plays(SoundName::HitFar), 0)
            << "resumed, not started over";
        int resumes = 0;
        for (const AudioCall& c : audio->calls()) resumes += c.op == Op::Resume ? 1 : 0;
        EXPECT_EQ(resumes, 3) << "music, looping effect and the one-shot";
        RunFrames(6);
        EXPECT_EQ(audio->LiveVoiceCount(), 3) << "the one-shot has 0.2 s left";
        RunFrames(8);
        EXPECT_EQ(audio->LiveVoiceCount(), 2) << "and then it ends";

        controller->ForceStopBgMusic();
        controller->StopSFX();
        RunFrames(1);
    }
}

TEST_F(AudioHoldTest, SoundAskedForDuringTheHoldWaitsForItAndWhatTheGamePausedStaysPaused) {
    controller->PlayBgMusic(SoundName::BG1);
    RunFrames(30);
    controller->ForcePauseBgMusic();
    Time::SetHold(TimeHold::PauseMenu, true);
    controller->PlaySFX(SoundName::HitNear);
    EXPECT_EQ(StateOf(SoundName::HitNear), VoiceState::Paused) << "an effect starts held";
    Time::SetHold(TimeHold::PauseMenu, false);
    EXPECT_EQ(StateOf(SoundName::BG1), VoiceState::Paused) << "paused by the game before the hold";
    EXPECT_EQ(StateOf(SoundName::HitNear), VoiceState::Playing);

    // As after an ad over a rally: the ad stopped the music, its close resumes it while the pause
    // card holds the game, and the music comes only when the player goes on.
    controller->ResumeBgMusic();
    RunFrames(5);
    controller->ForceStopBgMusic();
    Time::SetHold(TimeHold::FullscreenAd, true);
    Time::SetHold(TimeHold::PauseMenu, true);
    Time::SetHold(TimeHold::FullscreenAd, false);
    controller->ResumeBgMusic();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(MusicHeard(), 0.f);
    Application::SendToBackground();
    Time::SetHold(TimeHold::PauseMenu, false);
    EXPECT_EQ(MusicHeard(), 0.f) << "one hold left is enough";
    Application::BringToForeground();
    EXPECT_FLOAT_EQ(MusicHeard(), 1.f);

    // Paused and unpaused by the game during a hold: it waits for the hold all the same.
    Time::SetHold(TimeHold::PauseMenu, true);
    controller->ForcePauseBgMusic();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(MusicHeard(), 0.f);
    controller->ForcePauseBgMusic();
    Time::SetHold(TimeHold::PauseMenu, false);
    EXPECT_TRUE(music->isPaused()) << "paused during the hold: still paused after it";
    EXPECT_EQ(MusicHeard(), 0.f);
}

TEST_F(AudioHoldTest, AFadeStandsStillWithTheGameAndStopsOnlyOnceTimeRunsAgain) {
    controller->PlayBgMusic(SoundName::BG1);
    RunFrames(30);
    bool stopped = false;
    controller->StopBgMusic([&] { stopped = true; });
    RunFrames(30);
    const float halfway = music->volume;
    Time::SetHold(TimeHold::PauseMenu, true);
    RunFrames(120);
    EXPECT_FLOAT_EQ(music->volume, halfway);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(StateOf(SoundName::BG1), VoiceState::Paused);
    Time::SetHold(TimeHold::PauseMenu, false);
    RunFrames(31);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(StateOf(SoundName::BG1), VoiceState::Stopped);
}

}  // namespace
