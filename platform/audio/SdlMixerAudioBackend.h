#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, clips decoded on first play and kept.
// All calls happen on the main thread; no mixer callbacks are used, so no state is shared with
// the audio thread.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the default device; nullptr (with one warning) when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;

    const char* Name() const override { return "sdl_mixer"; }
    VoiceId Play(const VoiceRequest& request) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    VoiceState State(VoiceId voice) const override;

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> warned_;
    std::vector<VoiceId> channelVoice_;  // which voice each mixer channel plays
    VoiceId nextId_ = 1;
};
