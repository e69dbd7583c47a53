/*
 * Drives one main voice and a list of one-shots through backend voice ids, keeping two separate
 * reasons for silence: the game's own pause and the hold while time stands still. For the main
 * voice, paused_ and held_ are never both true, and each method that stops or wakes the voice
 * hands it from one flag to the other. The frame's end drops a voice whose clip was swapped, then
 * sends changed volumes.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Time.h"

namespace {
// Sources follow Time's holds as they change; a source made during a hold reads it here.
bool Held() { return Time::IsHeld(); }
}  // namespace

// Each source registers the same static function, which looks the sources up when called, so no
// pointer to a destroyed source is left behind.
AudioSource::AudioSource() { Time::SetHoldListener(&AudioSource::HoldAll); }

void AudioSource::HoldAll(bool held) {
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) {
        if (held) source->Hold();
        else source->Release();
    }
}

void AudioSource::Hold() {
    auto& backend = AudioBackend::Current();
    // Only a voice that is really playing gets marked, so Release cannot wake one that the game
    // paused or that had already finished.
    if (voice_ && !paused_ && !held_ && backend.State(voice_) == VoiceState::Playing) {
        backend.Pause(voice_);
        held_ = true;
    }
    std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
    for (OneShot& s : oneShots_) {
        if (s.held || backend.State(s.voice) != VoiceState::Playing) continue;
        backend.Pause(s.voice);
        s.held = true;
    }
}

void AudioSource::Release() {
    auto& backend = AudioBackend::Current();
    if (held_) {
        held_ = false;
        if (voice_) backend.Resume(voice_);
    }
    for (OneShot& s : oneShots_) {
        if (!s.held) continue;
        s.held = false;
        backend.Resume(s.voice);
    }
}

// The product is clamped, not its factors: volume 0.8 at scale 0.5 gives 0.4, while volume 1 at
// scale 1.5 gives 1.
float AudioSource::EffectiveVolume(float scale) const {
    return mute ? 0.f : std::clamp(volume * scale, 0.f, 1.f);
}

// Only ends the old voice; the new clip stays silent until Play is called.
void AudioSource::DropVoiceIfClipChanged() {
    if (voice_ && voiceClip_ != clip.get()) {
        AudioBackend::Current().Stop(voice_);
        voice_ = 0;
        voiceClip_ = nullptr;
        paused_ = false;
        held_ = false;
    }
}

void AudioSource::Play() {
    auto& backend = AudioBackend::Current();
    // Has to come before the paused test below, or Play after swapping the clip of a paused source
    // would resume the old clip.
    DropVoiceIfClipChanged();
    if (voice_ && paused_) {
        paused_ = false;
        backend.SetVolume(voice_, EffectiveVolume());
        sentVolume_ = EffectiveVolume();
        // The voice stays paused at the backend; the flag is what makes Release resume it.
        if (Held()) held_ = true;  // carries on once time runs again
        else backend.Resume(voice_);
        return;
    }
    // Cleared before the clip check, so Play without a clip also silences what was sounding.
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    voiceClip_ = nullptr;
    paused_ = false;
    held_ = false;
    if (!clip) return;
    sentVolume_ = EffectiveVolume();
    const bool held = Held();
    voice_ = backend.Play({clip.get(), sentVolume_, loop, held});
    // A refused voice (id 0) leaves no clip identity and no hold behind, so the source reads as
    // not playing.
    voiceClip_ = voice_ ? clip.get() : nullptr;
    held_ = voice_ && held;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& backend = AudioBackend::Current();
    std::erase_if(oneShots_, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Stopped; });
    const float v = EffectiveVolume(volumeScale);
    const bool held = Held();
    // The scale is stored beside the volume sent, so SyncVolume can work the volume out again when
    // the source's volume or mute changes.
    if (VoiceId id = backend.Play({oneShot.get(), v, false, held})) oneShots_.push_back({id, volumeScale, v, held});
}

void AudioSource::Pause() {
    auto& backend = AudioBackend::Current();
    // A held voice reads as Paused at the backend, so held_ is tested as well. Clearing it turns
    // the hold's pause into the game's, and Release then leaves the voice alone.
    if (voice_ && (held_ || backend.State(voice_) == VoiceState::Playing)) {
        if (!held_) backend.Pause(voice_);
        held_ = false;
        paused_ = true;
    }
    for (OneShot& s : oneShots_) {
        if (!s.held) backend.Pause(s.voice);
        s.held = false;
    }
}

void AudioSource::UnPause() {
    auto& backend = AudioBackend::Current();
    const bool held = Held();
    if (voice_ && paused_) {
        paused_ = false;
        if (held) held_ = true;
        else backend.Resume(voice_);
    }
    for (OneShot& s : oneShots_) {
        // One-shots have no paused flag of their own: Paused at the backend without held means
        // that the game paused it.
        if (s.held || backend.State(s.voice) != VoiceState::Paused) continue;
        if (held) s.held = true;
        else backend.Resume(s.voice);
    }
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    if (voice_) backend.Stop(voice_);
    for (const OneShot& s : oneShots_) backend.Stop(s.voice);
    oneShots_.clear();
    voice_ = 0;
    voiceClip_ = nullptr;
    paused_ = false;
    held_ = false;
}

bool AudioSource::isPlaying() const {
    // Turns false as soon as the clip field is swapped, even before LateUpdate ends the old voice.
    if (!voice_ || paused_ || voiceClip_ != clip.get()) return false;
    const VoiceState state = AudioBackend::Current().State(voice_);
    return state == VoiceState::Playing || (held_ && state == VoiceState::Paused);
}

bool AudioSource::isPaused() const {
    return voice_ && paused_ && voiceClip_ == clip.get() &&
           AudioBackend::Current().State(voice_) == VoiceState::Paused;
}

void AudioSource::SyncVolume() {
    auto& backend = AudioBackend::Current();
    const float v = EffectiveVolume();
    // Compared with the last value sent, so a steady volume costs no backend call.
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
    // Dropping first keeps the new volume from going to a voice that is about to end.
    DropVoiceIfClipChanged();
    SyncVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
