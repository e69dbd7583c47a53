#pragma once
// The silent backend: keeps every call in a record and runs voices on the real-time clock
// (Time::realtimeSinceStartup), so a non-looping clip stops after its length as it would on a
// speaker. Used in tests, headless runs and when no sound device exists.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct AudioCall {
    enum class Op { Play, SetVolume, Pause, Resume, Stop };
    Op op;
    VoiceId voice = 0;
    std::string clip;  // name of the voice's clip
    float volume = 0;  // Play and SetVolume
    bool loop = false; // Play
};

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    VoiceId Play(const VoiceRequest& request) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Volume a live voice is at now; -1 when it has stopped.
    float VolumeOf(VoiceId voice) const;
    // Voices that are playing or paused.
    int LiveVoiceCount() const;

private:
    struct Voice {
        std::string clip;
        double length = 0;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        bool stopped = false;
        double played = 0;      // seconds played before the current run
        double runStart = 0;    // real time the current run began
    };
    bool Finished(const Voice& v) const;
    Voice* Find(VoiceId voice);
    void Record(AudioCall::Op op, VoiceId voice, const Voice* v, float volume = 0);

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<AudioCall> calls_;
    VoiceId nextId_ = 1;
};
