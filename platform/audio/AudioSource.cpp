/*
 * Turns the component's plain fields into calls on the current audio backend, holding sounds only
 * by voice id. The main voice is described by voice_, voiceClip_, paused_ and sentVolume_
 * together, while one-shots sit in their own list with a scale each. Edits to the fields are not
 * noticed when made: LateUpdate first ends a voice whose clip was swapped, then sends the volumes
 * that differ from the last ones sent.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

// The product is clamped, not the factors: volume 0.5 with scale 3 gives 1, and volume 2 with
// scale 0.25 gives 0.5.
float AudioSource::EffectiveVolume(float scale) const {
    return mute ? 0.f : std::clamp(volume * scale, 0.f, 1.f);
}

void AudioSource::DropVoiceIfClipChanged() {
    if (voice_ && voiceClip_ != clip.get()) {
        AudioBackend::Current().Stop(voice_);
        voice_ = 0;
        voiceClip_ = nullptr;
        paused_ = false;
    }
}

void AudioSource::Play() {
    auto& backend = AudioBackend::Current();
    DropVoiceIfClipChanged();
    if (voice_ && paused_) {
        paused_ = false;
        // Volume goes out before the resume, so a mute or fade made during the pause already holds
        // when sound returns.
        backend.SetVolume(voice_, EffectiveVolume());
        backend.Resume(voice_);
        sentVolume_ = EffectiveVolume();
        return;
    }
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    voiceClip_ = nullptr;
    paused_ = false;
    if (!clip) return;
    sentVolume_ = EffectiveVolume();
    voice_ = backend.Play({clip.get(), sentVolume_, loop});
    // Id 0 means the backend started nothing, so no clip is remembered for it.
    voiceClip_ = voice_ ? clip.get() : nullptr;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& backend = AudioBackend::Current();
    std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
    const float v = EffectiveVolume(volumeScale);
    // The scale is kept so SyncVolume can recompute: volume 0.5 and scale 0.5 send 0.25, and
    // raising volume to 1 later sends 0.5.
    if (VoiceId id = backend.Play({oneShot.get(), v, false})) oneShots_.push_back({id, volumeScale, v});
}

void AudioSource::Pause() {
    auto& backend = AudioBackend::Current();
    // A voice that has already ended must not be marked paused, or the next Play would try to
    // resume it instead of starting the clip again.
    if (voice_ && backend.State(voice_) == VoiceState::Playing) {
        backend.Pause(voice_);
        paused_ = true;
    }
    for (const OneShot& s : oneShots_) backend.Pause(s.voice);
}

void AudioSource::UnPause() {
    auto& backend = AudioBackend::Current();
    if (voice_ && paused_) {
        backend.Resume(voice_);
        paused_ = false;
    }
    for (const OneShot& s : oneShots_) backend.Resume(s.voice);
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    for (const OneShot& s : oneShots_) backend.Stop(s.voice);
    oneShots_.clear();
    voice_ = 0;
    voiceClip_ = nullptr;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (!voice_ || paused_ || voiceClip_ != clip.get()) return false;
    return AudioBackend::Current().State(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    return voice_ && paused_ && voiceClip_ == clip.get() &&
           AudioBackend::Current().State(voice_) == VoiceState::Paused;
}

void AudioSource::SyncVolume() {
    auto& backend = AudioBackend::Current();
    const float v = EffectiveVolume();
    if (voice_ && v != sentVolume_) {
        backend.SetVolume(voice_, v);
        sentVolume_ = v;
    }
    std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
    for (OneShot& s : oneShots_) {
        const float sv = EffectiveVolume(s.scale);
        if (sv != s.sent) {
            backend.SetVolume(s.voice, sv);
            s.sent = sv;
        }
    }
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
    DropVoiceIfClipChanged();
    SyncVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
