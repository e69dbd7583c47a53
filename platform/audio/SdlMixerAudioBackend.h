#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, clips decoded on first play and kept.
// A long looping clip (the music) streams from its file on SDL_mixer's music channel instead:
// decoded whole and converted for the device, a 24 s loop is 4 MB.
// All calls happen on the main thread; no mixer callbacks are used, so no state is shared with
// the audio thread.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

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
    void FilesArrived() override { StartWaitingMusic(); }

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel
    _Mix_Music* MusicFor(const AudioClip& clip);
    bool IsMusic(VoiceId voice) const { return voice != 0 && voice == musicVoice_; }
    // Music whose file is in a package still on its way holds the music voice, silent, and
    // starts (as steered meanwhile) once the file is here.
    void StartWaitingMusic();

    struct WaitingMusic {
        std::string path;
        float volume = 1.f;
        bool paused = false;
    };
    std::optional<WaitingMusic> waiting_;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, _Mix_Music*> music_;
    VoiceId musicVoice_ = 0;  // the voice on the music channel, if any
    std::unordered_set<std::string> warned_;
    std::vector<VoiceId> channelVoice_;  // which voice each mixer channel plays
    VoiceId nextId_ = 1;
};
