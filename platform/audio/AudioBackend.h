#pragma once
// Where sound actually goes. Sources ask the current backend to start voices and then steer
// them by id; ids are never reused, so a finished voice simply reads as stopped.
//
// The default backend is the null one (silent, records calls), so tests and headless runs need no
// set-up; the desktop app installs the SDL2_mixer backend with UseDevice().
#include <cstdint>
#include <memory>

class AudioClip;
class NullAudioBackend;

using VoiceId = uint64_t;  // 0: no voice

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceRequest {
    const AudioClip* clip = nullptr;  // borrowed for the call
    float volume = 1.f;               // 0..1, already includes mute and one-shot scale
    bool loop = false;
    bool paused = false;              // starts held: silent until Resume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Starts a voice; 0 when it cannot sound (no clip data, no free channel).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Stopped once the voice was stopped or a non-looping clip has played to its end.
    virtual VoiceState State(VoiceId voice) const = 0;
    // A package of files landed (AssetsArrived): voices waiting for theirs may start now.
    virtual void FilesArrived() {}

    static AudioBackend& Current();
    // Replaces the backend (closing the old one); nullptr installs the null backend, which is
    // how the app closes the sound device before SDL_Quit.
    static void Use(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh null backend and returns it (tests read its call record).
    static NullAudioBackend& UseNull();
    // The sound device through SDL2_mixer; without one, the null backend and one warning.
    // Returns true when the device opened.
    static bool UseDevice();
};
