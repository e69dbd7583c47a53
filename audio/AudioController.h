#pragma once
// Every sound of the game and the phone's haptic feedback, behind the player's three switches.
//
// Three channels: one-shot effects (they may overlap), one looping effect, background music.
// Effects asked for with a delay are held back: the same effect does not sound again until
// that long after the last request for it, and every request while it is held restarts the hold.
// Music fades are volume tweens on the music source; every music operation first finishes any
// running fade (its completion runs), so operations never interleave with a fade from before.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundName.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/sdk/haptics/HapticType.h"

class AudioController : public Component {
public:
    static inline Ref<AudioController> Instance;  // the latest controller created

    // Scene settings.
    Ref<AudioSource> pRushAudio;  // looping effect
    Ref<AudioSource> pSFXAudio;   // one-shot effects
    Ref<AudioSource> pMusic;      // background music; playOnAwake starts it when the scene opens
    std::vector<std::shared_ptr<AudioClip>> ListAudio;
    // Effect name → seconds before it may sound again.
    std::map<std::string, float, std::less<>> soundFXDelay;
    // The clip the music channel starts with when the scene opens; empty when it starts none.
    std::string sceneMusic;

    // Stored switches (on unless stored as 0); setting one saves the store at once.
    static bool EnableMusic();
    static void EnableMusic(bool value);
    static bool EnableSoundFx();
    static void EnableSoundFx(bool value);
    static bool EnableHaptic();
    static void EnableHaptic(bool value);

    void PlaySFX(std::string_view name, float volume = 1.f, bool isLoop = false, float delay = 0.f);
    void StopSFX();

    // Starts the named music with a fade in, fading out other music first.
    void PlayBgMusic(std::string_view name);
    // Fades the music out over 1 s, stops it, then calls back (at once when nothing plays).
    void StopBgMusic(std::function<void()> callback = {});
    void ForcePlayBgMusic(std::string_view name);
    void ForcePauseBgMusic();
    void ForceStopBgMusic();
    // After a stop the music starts over, after a pause it carries on, at full volume either way.
    // Music already playing is left alone.
    void ResumeBgMusic();
    // The scene's own music again once a game's end has faded it out (the home screen, the next
    // game): faded in as PlayBgMusic does, and left alone while it sounds.
    void PlaySceneMusic();

    // First clip of ListAudio with exactly this name; nullptr when there is none.
    std::shared_ptr<AudioClip> GetAudioClip(std::string_view name) const;

    void InitHaptic();
    void PlayHaptic(HapticType type);
    // PlayHaptic on the latest controller; nothing without one.
    static void Haptic(HapticType type = HapticType::LightImpact);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Finishes the music fades, including one a finishing fade started in its completion.
    void CompleteMusicFades();
    // A volume tween of the music source.
    Tween FadeMusic(float to, float seconds);

    Tween musicFadeOut;  // StopBgMusic's fade, while it runs
};
