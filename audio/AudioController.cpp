/*
 * Turns requests made by clip name into calls on three audio sources, and haptic requests into
 * platform calls, reading the matching stored switch at each request. The switch setters only
 * store a value, so a sound already playing is left as it is. Start hands the scene's music to
 * PlayBgMusic, and a change of track runs StopBgMusic first and starts the new clip from its
 * callback. Update counts down the holds that PlaySFX sets. PlaySceneMusic uses musicFadeOut to
 * tell a track that is leaving from one that stays.
 */
#include "audio/AudioController.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "platform/sdk/haptics/Haptics.h"

namespace {

bool ReadSwitch(std::string_view key) { return PlayerPrefs::GetInt(key, 1) > 0; }

void WriteSwitch(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
    PlayerPrefs::Save();
}

// A source without a clip matches no name, so callers need not check for one first.
bool HasClipNamed(const AudioSource& source, std::string_view name) {
    return source.clip && source.clip->name() == name;
}

}  // namespace

bool AudioController::EnableMusic() { return ReadSwitch("EnableMusic"); }
void AudioController::EnableMusic(bool value) { WriteSwitch("EnableMusic", value); }
bool AudioController::EnableSoundFx() { return ReadSwitch("EnableSoundFx"); }
void AudioController::EnableSoundFx(bool value) { WriteSwitch("EnableSoundFx", value); }
bool AudioController::EnableHaptic() { return ReadSwitch("EnableHaptic"); }
void AudioController::EnableHaptic(bool value) { WriteSwitch("EnableHaptic", value); }

void AudioController::Awake() { Instance = Ref<AudioController>(this); }

void AudioController::Start() {
    AudioSource* music = pMusic.Get();
    if (!music || !music->playOnAwake) return;
    // Music asked for at scene start goes through PlayBgMusic so the music switch holds; the
    // source must not start it by itself.
    music->playOnAwake = false;
    // Remembered before the switch is read, so PlaySceneMusic can start this track later even if
    // music is off when the scene opens.
    if (music->clip) sceneMusic = music->clip->name();
    if (music->isPlaying()) {  // the source's own start came first
        if (!EnableMusic()) ForceStopBgMusic();
        return;
    }
    if (music->clip) PlayBgMusic(music->clip->name());
}

void AudioController::Update() {
    const float dt = Time::deltaTime();
    // Stops at 0 and keeps the entry, so a later request with a delay reuses it.
    for (auto& [name, left] : soundFXDelay) left = std::max(0.f, left - dt);
}

std::shared_ptr<AudioClip> AudioController::GetAudioClip(std::string_view name) const {
    for (const auto& clip : ListAudio)
        if (clip && clip->name() == name) return clip;
    return nullptr;
}

void AudioController::PlaySFX(std::string_view name, float volume, bool isLoop, float delay) {
    if (!EnableSoundFx()) return;
    if (!isLoop) {
        if (delay > 0) {
            // With a delay of 0.5, a request at 0 s sounds and stores 0.5. One at 0.3 s finds 0.2
            // left, is dropped and stores 0.5 again, so the effect is free from 0.8 s.
            if (auto it = soundFXDelay.find(name); it != soundFXDelay.end()) {
                const float left = it->second;
                it->second = delay;
                if (left > 0) return;  // still held back; the hold starts over
            } else {
                soundFXDelay.emplace(std::string(name), delay);
            }
        }
        AudioSource* sfx = pSFXAudio.Get();
        if (!sfx) return;
        sfx->volume = volume;
        sfx->PlayOneShot(GetAudioClip(name));
        return;
    }
    AudioSource* rush = pRushAudio.Get();
    if (!rush) return;
    // The same loop already sounding runs on at its old volume; restarting it would be heard as a
    // jump.
    if (rush->isPlaying() && HasClipNamed(*rush, name)) return;
    rush->loop = true;
    rush->volume = volume;
    rush->clip = GetAudioClip(name);
    rush->Play();
}

void AudioController::StopSFX() {
    AudioSource* rush = pRushAudio.Get();
    if (rush && rush->isPlaying()) rush->Stop();
}

void AudioController::CompleteMusicFades() {
    // Say A is fading out for B. The first pass completes that fade, whose callback stops A and
    // starts B at volume 0 with a fade-in; the second pass takes B to full volume; the third finds
    // nothing and ends the loop. The limit of 4 keeps callbacks that start new fades from looping
    // forever, and the source is fetched again because a callback may have changed it.
    AudioSource* music = pMusic.Get();
    // A cross-fade's fade-out starts the fade-in from its completion: finish that one too.
    for (int pass = 0; pass < 4 && music && Tweens::Kill(music, true) > 0; ++pass) music = pMusic.Get();
}

// The source must exist, as the lambdas use it unchecked. It is also the tween's target, which is
// how CompleteMusicFades finds the fade.
Tween AudioController::FadeMusic(float to, float seconds) {
    AudioSource* music = pMusic.Get();
    return Tweens::To(
        music, [music] { return music->volume; }, [music](float v) { music->volume = v; }, to, seconds);
}

void AudioController::PlayBgMusic(std::string_view name) {
    // Comes before the checks below so they see the settled state. If A is fading out for B and B
    // is asked for again, B is already playing by now and the name check returns.
    CompleteMusicFades();
    if (!EnableMusic()) return;
    AudioSource* music = pMusic.Get();
    if (!music) return;
    if (music->isPlaying()) {
        if (HasClipNamed(*music, name)) return;
        // The callback may run a second later, so it holds its own copy of the name and looks the
        // controller and source up again.
        StopBgMusic([self = Ref<AudioController>(this), name = std::string(name)] {
            AudioController* controller = self.Get();
            AudioSource* m = controller ? controller->pMusic.Get() : nullptr;
            if (!m) return;
            m->volume = 0;
            m->clip = controller->GetAudioClip(name);
            m->Play();
            controller->FadeMusic(1.f, 0.2f);
        });
        return;
    }
    music->volume = 0;
    music->clip = GetAudioClip(name);
    music->Play();
    FadeMusic(1.f, 0.5f);
}

void AudioController::StopBgMusic(std::function<void()> callback) {
    CompleteMusicFades();
    AudioSource* music = pMusic.Get();
    if (!music || !music->isPlaying()) {
        if (callback) callback();
        return;
    }
    musicFadeOut = FadeMusic(0.f, 1.f);
    // Stop must come before the callback: PlayBgMusic's callback starts the next track on this
    // same source, and a later Stop would silence it.
    musicFadeOut.OnComplete([music = Ref<AudioSource>(music), callback = std::move(callback)] {
        if (AudioSource* m = music.Get()) m->Stop();
        if (callback) callback();
    });
}

void AudioController::ForcePlayBgMusic(std::string_view name) {
    Debug::LogError("Play music BG");
    CompleteMusicFades();
    if (!EnableMusic()) return;
    AudioSource* music = pMusic.Get();
    if (!music) return;
    // There is no fade here, so the volume is set outright; an earlier fade-out may have left it
    // at 0.
    music->volume = 1;
    music->clip = GetAudioClip(name);
    music->Play();
}

void AudioController::ForcePauseBgMusic() {
    // During a change of track this starts the new clip at full volume first, so the pause holds
    // the new track and not the old one.
    CompleteMusicFades();
    if (AudioSource* music = pMusic.Get()) music->Pause();
}

void AudioController::ForceStopBgMusic() {
    CompleteMusicFades();
    if (AudioSource* music = pMusic.Get()) music->Stop();
}

void AudioController::ResumeBgMusic() {
    CompleteMusicFades();
    if (!EnableMusic()) return;
    AudioSource* music = pMusic.Get();
    // Play() on a sounding source would start the track over.
    if (!music || music->isPlaying()) return;
    // With no fade left, music sounds at full volume: a stop that ended a fade-out (the end of a
    // game) left the source at 0, and a resume at 0 would be silence for good.
    music->volume = 1;
    music->Play();
}

void AudioController::PlaySceneMusic() {
    if (sceneMusic.empty()) return;
    // Scene music that sounds and is not on its way out (a fade-in may be under way) runs on.
    AudioSource* music = pMusic.Get();
    // A scene track in its fade-out still counts as playing, so the name alone is not enough;
    // PlayBgMusic then ends that fade and starts the track over.
    if (music && music->isPlaying() && HasClipNamed(*music, sceneMusic) && !musicFadeOut.IsActive()) return;
    PlayBgMusic(sceneMusic);
}

void AudioController::InitHaptic() { PlayHaptic(HapticType::MediumImpact); }

void AudioController::Haptic(HapticType type) {
    if (AudioController* audio = Instance.Get()) audio->PlayHaptic(type);
}

void AudioController::PlayHaptic(HapticType type) {
    if (EnableHaptic()) Haptics::Play(type);
}
