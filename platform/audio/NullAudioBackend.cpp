/*
 * Simulates voices without sound or a per-frame update: whether a voice has ended is worked out
 * from the clock each time someone asks. Play, pause and resume only move the start of the current
 * run and the seconds already played. Each control call is also appended to the record, even when
 * its voice has ended.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Time.h"

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return 0;
    // Forgetting a finished voice changes no answer, since an unknown id reads as Stopped too.
    if (voices_.size() > 256) {
        // long headless runs start thousands of short voices; forget the finished ones
        std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
    }
    // Ids count up from 1, so 0 stays free to mean no voice.
    const VoiceId id = nextId_++;
    Voice v;
    v.clip = request.clip->name();
    v.length = request.clip->length();
    v.loop = request.loop;
    v.volume = request.volume;
    v.paused = request.paused;
    v.runStart = Time::realtimeSinceStartup();
    auto& stored = voices_[id] = v;
    calls_.push_back({AudioCall::Op::Play, id, stored.clip, stored.volume, stored.loop});
    return id;
}

bool NullAudioBackend::Finished(const Voice& v) const {
    if (v.stopped) return true;
    // Looping and paused voices never end by time, only through Stop.
    if (v.loop || v.paused) return false;
    // A 3 s clip started at 10 and paused at 11 has played 1; resumed at 20, it ends at 22.
    return v.played + (Time::realtimeSinceStartup() - v.runStart) >= v.length;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Finished(it->second)) return nullptr;
    return &it->second;
}

void NullAudioBackend::Record(AudioCall::Op op, VoiceId voice, const Voice* v, float volume) {
    // For an ended voice the clip name is empty and loop is false, but the call still counts.
    calls_.push_back({op, voice, v ? v->clip : std::string(), volume, v ? v->loop : false});
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (v) v->volume = volume;
    Record(AudioCall::Op::SetVolume, voice, v, volume);
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    // A second Pause must not add the time spent paused to played.
    if (v && !v->paused) {
        v->played += Time::realtimeSinceStartup() - v->runStart;
        v->paused = true;
    }
    Record(AudioCall::Op::Pause, voice, v);
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->paused) {
        v->paused = false;
        v->runStart = Time::realtimeSinceStartup();
    }
    Record(AudioCall::Op::Resume, voice, v);
}

void NullAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    // The entry stays in the map, marked, until a later Play clears it out.
    if (v) v->stopped = true;
    Record(AudioCall::Op::Stop, voice, v);
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Finished(it->second)) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || Finished(it->second)) return -1.f;
    return it->second.volume;
}

int NullAudioBackend::LiveVoiceCount() const {
    int n = 0;
    // Counted one by one because the map can still hold finished voices.
    for (const auto& [id, v] : voices_) n += Finished(v) ? 0 : 1;
    return n;
}
