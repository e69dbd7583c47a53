/*
 * Drives the controller's music channel frame by frame on the null backend and checks fades,
 * stops, pauses and resumes. A frame is a sixtieth of a second, so the frame counts are fade
 * times: 30 for the fade-in, 60 for the fade-out, 12 for the fade-in after a change of music. The
 * tests look at the source (playing, volume, clip), at the recorded backend calls, and at whether
 * a tween still runs on the source. The parameterised part then takes the ways music can start and
 * runs each with the music switch on and off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioControllerFixture.h"
#include "platform/engine/Tweens.h"

namespace {

using AudioControllerMusicTest = AudioControllerFixture;
using Op = AudioCall::Op;

TEST_F(AudioControllerMusicTest, PlayFadesInFromSilenceAndCrossesToOtherMusic) {
    controller->PlayBgMusic(SoundName::BG1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume, 0.f);
    RunFrames(15);
    EXPECT_GT(music->volume, 0.f);
    EXPECT_LT(music->volume, 1.f);
    RunFrames(15);  // 0.5 s
    EXPECT_FLOAT_EQ(music->volume, 1.f);

    // Clearing the record makes the count below cover only the repeated request, which must start
    // no new voice.
    audio->ClearCalls();
    controller->PlayBgMusic(SoundName::BG1);  // already on: left as it is
    RunFrames(5);
    EXPECT_EQ(Plays(SoundName::BG1), 0);
    EXPECT_FLOAT_EQ(music->volume, 1.f);

    controller->PlayBgMusic("BGM9");
    // One frame short of the 60-frame fade-out, the old clip must still be in place and nearly
    // silent; the next frame makes the change.
    RunFrames(59);  // the old music fades out over 1 s first
    EXPECT_EQ(MusicClip(), SoundName::BG1);
    EXPECT_LT(music->volume, 0.2f);
    RunFrames(1);
    EXPECT_EQ(MusicClip(), "BGM9");
    EXPECT_TRUE(music->isPlaying());
    RunFrames(12);  // then the new one comes in over 0.2 s
    EXPECT_FLOAT_EQ(music->volume, 1.f);
    EXPECT_EQ(Plays("BGM9"), 1);
}

TEST_F(AudioControllerMusicTest, StopFadesOutOverASecondThenStopsAndCallsBack) {
    controller->ForcePlayBgMusic(SoundName::BG1);
    // The forced start writes its line at error level, so the level is part of what is matched.
    EXPECT_TRUE(Logged(LogLevel::Error, "Play music BG"));
    int calls = 0;
    controller->StopBgMusic([&] { ++calls; });
    RunFrames(30);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->volume, 0.f);
    EXPECT_LT(music->volume, 1.f);
    EXPECT_EQ(calls, 0);
    RunFrames(30);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(calls, 1);

    // The callback runs inside the call, with no frame in between, so callers must be ready for it
    // before StopBgMusic returns.
    controller->StopBgMusic([&] { ++calls; });  // nothing plays: called back at once
    EXPECT_EQ(calls, 2);
    controller->StopBgMusic({});  // no callback is fine too
    RunFrames(70);
    EXPECT_EQ(calls, 2);
}

TEST_F(AudioControllerMusicTest, StopDuringAFadeOutFinishesItThenCallsBackAtOnce) {
    controller->ForcePlayBgMusic(SoundName::BG1);
    std::vector<std::string> order;
    controller->StopBgMusic([&] { order.push_back("first"); });
    RunFrames(30);
    // The second stop ends the running fade on the spot, which stops the music and runs the first
    // callback. It then finds nothing playing and calls back at once. The callback notes the
    // music's state at that moment, so a call made too early would be recorded as "second, music
    // on".
    controller->StopBgMusic([&] {
        order.push_back(music->isPlaying() ? "second, music on" : "second");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(music->isPlaying());
    RunFrames(70);
    EXPECT_EQ(order.size(), 2u);  // neither runs again
}

TEST_F(AudioControllerMusicTest, MusicOperationsFinishARunningFadeFirst) {
    struct Case {
        const char* what;
        std::function<void(AudioController*)> op;
        bool playingAfter;
        float volumeAfter;
    };
    const Case cases[] = {
        // the fade-out's stop runs first, so the new music is not cut a moment later
        {"ForcePlayBgMusic", [](AudioController* c) { c->ForcePlayBgMusic("BGM9"); }, true, 1.f},
        {"ForceStopBgMusic", [](AudioController* c) { c->ForceStopBgMusic(); }, false, 0.f},
        {"ForcePauseBgMusic", [](AudioController* c) { c->ForcePauseBgMusic(); }, false, 0.f},
        // a resume (an ad closing) brings the music back whole, not at the faded-out volume
        {"ResumeBgMusic", [](AudioController* c) { c->ResumeBgMusic(); }, true, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->ForcePlayBgMusic(SoundName::BG1);
        int stopped = 0;
        controller->StopBgMusic([&] { ++stopped; });
        // A third of the way through the 60-frame fade-out, so the operation meets a live tween
        // and a callback still pending.
        RunFrames(20);
        c.op(controller);
        // Checked before another frame runs: the operation itself must have finished the fade and
        // run its callback. The 70 frames that follow outlast the whole fade, so a leftover tween
        // would show as a second call or a wrong volume.
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(Tweens::IsTweening(music));
        RunFrames(70);
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(music->isPlaying(), c.playingAfter);
        EXPECT_FLOAT_EQ(music->volume, c.volumeAfter);
        controller->ForceStopBgMusic();
    }
}

// The stop comes while BG1 is fading out and BGM9 is waiting its turn. Neither may sound
// afterwards, and the backend must hold no live voice for either.
TEST_F(AudioControllerMusicTest, ForceStopDuringACrossFadeLeavesSilenceAndNoFade) {
    controller->ForcePlayBgMusic(SoundName::BG1);
    controller->PlayBgMusic("BGM9");
    RunFrames(20);
    controller->ForceStopBgMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Tweens::IsTweening(music));
    RunFrames(30);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio->LiveVoiceCount(), 0);
}

TEST_F(AudioControllerMusicTest, ResumeCarriesOnAfterPauseStartsOverAfterStopAndLeavesPlayingMusic) {
    controller->ForcePlayBgMusic(SoundName::BG1);
    RunFrames(10);

    audio->ClearCalls();
    controller->ForcePauseBgMusic();
    controller->ResumeBgMusic();
    EXPECT_TRUE(music->isPlaying());
    // No new Play call means the clip went on from where it was paused; a fresh start would be
    // recorded as one.
    EXPECT_EQ(Plays(SoundName::BG1), 0);  // the paused voice resumed

    audio->ClearCalls();
    controller->ResumeBgMusic();  // a second resume (finish and close of one ad) does not rewind
    EXPECT_TRUE(audio->calls().empty());

    controller->ForceStopBgMusic();
    controller->ResumeBgMusic();
    EXPECT_TRUE(music->isPlaying());
    // A stop gives up the voice, so this resume has to start a new one. The record was last
    // cleared before the second resume, so this is the only start in it.
    EXPECT_EQ(Plays(SoundName::BG1), 1);
}

// The scene's music comes back after a game's end faded it out (the home screen, the next game),
// and a request while it sounds leaves it be: no rewind, and a fade-in runs its course.
TEST_F(AudioControllerMusicTest, SceneMusicComesBackAfterTheEndOfGameFadeAndRunsOnWhileItSounds) {
    music->clip = controller->GetAudioClip(SoundName::BG1);
    music->playOnAwake = true;
    RunFrames(10);  // the scene's fade-in is under way
    ASSERT_TRUE(music->isPlaying());
    const float partWay = music->volume;
    ASSERT_LT(partWay, 1.f);
    controller->PlaySceneMusic();
    // Exact equality is meant: the request may neither restart the fade-in nor jump it to its end.
    EXPECT_EQ(music->volume, partWay);
    RunFrames(30);
    controller->PlaySceneMusic();
    EXPECT_EQ(Plays(SoundName::BG1), 1) << "the scene's own start only";
    EXPECT_FLOAT_EQ(MusicHeard(), 1.f);

    // After 30 frames the 60-frame fade is half done and the music still sounds; after 70 it has
    // ended and the source is stopped. Both must come back to full volume within 31 frames, one
    // more than the half-second fade-in.
    for (int fadeFrames : {30, 70}) {  // back while the end-of-game fade runs, and after it
        SCOPED_TRACE(fadeFrames);
        controller->StopBgMusic();
        RunFrames(fadeFrames);
        controller->PlaySceneMusic();
        RunFrames(31);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(MusicHeard(), 1.f);
        EXPECT_EQ(MusicClip(), SoundName::BG1);
    }
}

// Every way music can start, each tried with the music switch on and off.
class MusicSwitchTest : public AudioControllerFixture,
                        public testing::WithParamInterface<std::tuple<int, bool>> {
public:
    // Only sets the source up. Playback begins in a later frame, which leaves the test time to set
    // the music switch first.
    void PlayOnSceneStart() {
        music->clip = controller->GetAudioClip(SoundName::BG1);
        music->playOnAwake = true;
    }
    // A controller created after its music channel: the channel's own start comes first.
    void RebuildControllerAfterChannels() {
        // Only the controller goes; the music channel stays and is handed to the new one, which
        // gets just the clip it needs.
        Object::DestroyImmediate(controller);
        controller = GameObject::Create("LateController")->AddComponent<AudioController>();
        controller->pMusic = music;
        controller->ListAudio.push_back(AudioClip::Create(SoundName::BG1, 30));
        PlayOnSceneStart();
    }
    AudioController* c() { return controller; }
    void Run(int frames) { RunFrames(frames); }
};

// Either step may be empty. The test checks before calling, since calling an empty std::function
// throws.
struct StartPath {
    const char* name;
    std::function<void(MusicSwitchTest&)> before;  // with music on
    std::function<void(MusicSwitchTest&)> start;   // after the switch is set
};

const StartPath kStartPaths[] = {
    {"PlayBgMusic", {}, [](MusicSwitchTest& t) { t.c()->PlayBgMusic(SoundName::BG1); }},
    {"ForcePlayBgMusic", {}, [](MusicSwitchTest& t) { t.c()->ForcePlayBgMusic(SoundName::BG1); }},
    {"ResumeBgMusic after an ad stopped it",
     [](MusicSwitchTest& t) {
         t.c()->ForcePlayBgMusic(SoundName::BG1);
         t.c()->ForceStopBgMusic();
     },
     [](MusicSwitchTest& t) { t.c()->ResumeBgMusic(); }},
    {"ResumeBgMusic after a pause",
     [](MusicSwitchTest& t) {
         t.c()->ForcePlayBgMusic(SoundName::BG1);
         t.c()->ForcePauseBgMusic();
     },
     [](MusicSwitchTest& t) { t.c()->ResumeBgMusic(); }},
    {"ResumeBgMusic after an ad during the end-of-game fade",
     [](MusicSwitchTest& t) {
         t.c()->ForcePlayBgMusic(SoundName::BG1);
         t.c()->StopBgMusic();
         // Cuts the fade short and leaves the volume at 0, so the resume has to restore the volume
         // as well as the playback.
         t.c()->ForceStopBgMusic();
     },
     [](MusicSwitchTest& t) { t.c()->ResumeBgMusic(); }},
    {"ResumeBgMusic after the end-of-game fade ran out",
     [](MusicSwitchTest& t) {
         t.c()->ForcePlayBgMusic(SoundName::BG1);
         t.c()->StopBgMusic();
         // Ten frames past the end of the fade, so the music has stopped by itself before the
         // resume.
         t.Run(70);
     },
     [](MusicSwitchTest& t) { t.c()->ResumeBgMusic(); }},
    {"scene music after the end-of-game fade",
     [](MusicSwitchTest& t) {
         t.PlayOnSceneStart();
         // Lets the scene's fade-in finish, so the end-of-game fade starts from full volume.
         t.Run(40);
         t.c()->StopBgMusic();
         t.Run(70);
     },
     [](MusicSwitchTest& t) { t.c()->PlaySceneMusic(); }},
    {"scene start", [](MusicSwitchTest& t) { t.PlayOnSceneStart(); }, {}},
    {"scene start, channel made before the controller", [](MusicSwitchTest& t) { t.RebuildControllerAfterChannels(); },
     {}},
};

TEST_P(MusicSwitchTest, EveryStartPathIsHeardAndHonoursTheMusicSwitch) {
    const auto [index, on] = GetParam();
    const StartPath& path = kStartPaths[index];
    SCOPED_TRACE(path.name);
    if (path.before) path.before(*this);
    // The switch is set between the two steps. No path has music sounding at this point, so with
    // the switch off anything heard later was started against it.
    AudioController::EnableMusic(on);
    if (path.start) path.start(*this);
    RunFrames(1);
    EXPECT_EQ(music->isPlaying(), on);
    RunFrames(40);
    EXPECT_EQ(music->isPlaying(), on);
    // Asks the backend what is heard rather than trusting the source's volume. By now 41 frames
    // have run, enough for a half-second fade-in to finish.
    EXPECT_FLOAT_EQ(MusicHeard(), on ? 1.f : 0.f);
    if (!on) {
        // MusicHeard counts looping voices only, so this goes through all recorded calls to catch
        // any other voice still playing.
        for (const AudioCall& call : audio->calls())
            EXPECT_NE(audio->State(call.voice), VoiceState::Playing) << "voice of " << call.clip;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MusicSwitchTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kStartPaths))), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // path's index stands in for its name, as in Path0On; the trace in
                             // the test gives the readable name.
                             return "Path" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "On" : "Off");
                         });

}  // namespace
