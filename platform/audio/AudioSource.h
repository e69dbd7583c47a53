#pragma once
// A sound emitter on a game object. One main voice (Play/Pause/UnPause/Stop, looped or not) plus
// any number of overlapping one-shots (PlayOneShot). volume, loop, mute and clip are plain fields
// like the transform's, so tweens can drive volume; changes reach the sounding voices at the end
// of the frame (LateUpdate) and at every call below.
//
// While game time stands still (Time's holds: paused, in the background, under a full-screen
// ad) every source is held: what sounds is paused at the backend, and what starts meanwhile
// starts paused, and all of it carries on from where it was once time runs again. The hold sits
// under the game's own Pause/UnPause: a held source still reads as playing, so the game's logic
// sees nothing, and a voice the game paused stays paused after the hold.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;  // 0..1
    bool loop = false;
    bool mute = false;   // keeps playing, silently
    bool playOnAwake = false;  // play clip on the first frame

    // Starts clip from its beginning (restarting it if it sounds). After Pause it carries on from
    // where it was instead. No clip: silence.
    void Play();
    // Plays another clip over whatever sounds, at volume × volumeScale; does not touch clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
    // Pause and UnPause hold and release everything this source plays.
    void Pause();
    void UnPause();
    // Silences the main voice and the one-shots.
    void Stop();

    // The main voice is sounding, or would be but for the hold (not paused, not finished).
    // One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioSource();

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        float sent;         // volume last given to the backend
        bool held = false;  // paused by the hold, not by Pause()
    };
    // Every live source, when game time starts or stops standing still.
    static void HoldAll(bool held);
    void Hold();
    void Release();
    float EffectiveVolume(float scale = 1.f) const;
    // The clip field was swapped under a sounding voice: that voice ends, as changing a
    // source's clip does.
    void DropVoiceIfClipChanged();
    void SyncVolume();

    VoiceId voice_ = 0;
    const AudioClip* voiceClip_ = nullptr;  // identity check only, never dereferenced
    bool paused_ = false;  // by Pause()
    bool held_ = false;    // the main voice is paused by the hold only
    float sentVolume_ = -1.f;
    std::vector<OneShot> oneShots_;
};
