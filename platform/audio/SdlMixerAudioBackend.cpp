#include "platform/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"

namespace {

constexpr int kChannels = 32;

// After a failed open the audio subsystem stays up until exit: quitting it waits for SDL's
// device-watch thread (a tenth of a second), which would hold up the first frame.
bool gSubsystemKept = false;

// Looping clips at least this long stream instead of being decoded whole.
constexpr double kStreamFromSeconds = 8;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; values outside 0 to 1 are clamped first.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    // SDL counts subsystem starts. A retry after a failed open reuses the start that was kept, so
    // the single quit in the destructor balances it.
    if (!gSubsystemKept && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(fmt::format("[Audio] no audio device ({}): sound is off", SDL_GetError()));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(fmt::format("[Audio] no audio device ({}): sound is off", Mix_GetError()));
        gSubsystemKept = true;
        return nullptr;
    }
    gSubsystemKept = false;  // the backend owns it now
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Sized by what the mixer reports it allocated, so a channel number can index the table
    // directly.
    backend->channelVoice_.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.path()); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = clip.path().empty() ? nullptr : Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
        if (AssetPending(clip.path())) return nullptr;  // silence until its package lands
        if (warned_.insert(clip.name()).second)
            Debug::LogWarning(fmt::format("[Audio] clip \"{}\" cannot be decoded ({}): playing silence", clip.name(),
                                          clip.path().empty() ? "no file" : Mix_GetError()));
        return nullptr;
    }
    chunks_.emplace(clip.path(), chunk);
    return chunk;
}

Mix_Music* SdlMixerAudioBackend::MusicFor(const AudioClip& clip) {
    if (auto it = music_.find(clip.path()); it != music_.end()) return it->second;
    if (AssetPending(clip.path())) return nullptr;
    // By its content, not its name: the browser's copy of a ".wav" clip may be Ogg Vorbis.
    SDL_RWops* file = SDL_RWFromFile(clip.path().c_str(), "rb");
    Mix_Music* music = file ? Mix_LoadMUS_RW(file, SDL_TRUE) : nullptr;
    // Not streamable: it plays as a decoded clip, as any other.
    if (!music) Debug::LogWarning(fmt::format("[Audio] clip \"{}\" cannot stream ({}): decoding it whole", clip.name(), Mix_GetError()));
    music_.emplace(clip.path(), music);
    return music;
}

VoiceId SdlMixerAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return 0;
    // One music channel: a second long loop while one plays is decoded as a clip.
    const bool musicFree = musicVoice_ == 0 || !Mix_PlayingMusic();
    if (request.loop && musicFree && request.clip->length() >= kStreamFromSeconds && !request.clip->path().empty()) {
        waiting_.reset();
        if (AssetPending(request.clip->path())) {
            waiting_ = WaitingMusic{request.clip->path(), request.volume, request.paused};
            musicVoice_ = nextId_++;
            return musicVoice_;
        }
        if (Mix_Music* music = MusicFor(*request.clip); music && Mix_PlayMusic(music, -1) == 0) {
            Mix_VolumeMusic(MixVolume(request.volume));
            musicVoice_ = nextId_++;
            return musicVoice_;
        }
    }
    Mix_Chunk* chunk = ChunkFor(*request.clip);
    if (!chunk) return 0;
    // The channel's volume is set before it starts, so the mixer never plays a stretch at the
    // volume of the channel's last voice; a voice that starts held is silent until it is paused.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= int(channelVoice_.size())) {
        // every channel busy: this effect is dropped, the ones sounding carry on
        return 0;
    }
    Mix_Volume(channel, request.paused ? 0 : MixVolume(request.volume));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) return 0;
    if (request.paused) {
        Mix_Pause(channel);
        Mix_Volume(channel, MixVolume(request.volume));
    }
    const VoiceId id = nextId_++;
    channelVoice_[size_t(channel)] = id;
    return id;
}

void SdlMixerAudioBackend::StartWaitingMusic() {
    if (!waiting_ || AssetPending(waiting_->path)) return;
    const WaitingMusic w = *std::exchange(waiting_, std::nullopt);
    auto it = music_.find(w.path);
    Mix_Music* music = it != music_.end() ? it->second : nullptr;
    if (it == music_.end()) {
        SDL_RWops* file = SDL_RWFromFile(w.path.c_str(), "rb");
        music = file ? Mix_LoadMUS_RW(file, SDL_TRUE) : nullptr;
        if (!music) Debug::LogWarning(fmt::format("[Audio] music \"{}\" cannot stream ({}): silent", w.path, Mix_GetError()));
        music_.emplace(w.path, music);
    }
    if (!music || Mix_PlayMusic(music, -1) != 0) {
        musicVoice_ = 0;
        return;
    }
    Mix_VolumeMusic(MixVolume(w.volume));
    if (w.paused) Mix_PauseMusic();
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Slots without a voice hold 0, so searching for 0 would match a free channel.
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    if (it == channelVoice_.end()) return -1;
    const int channel = int(it - channelVoice_.begin());
    // a finished channel may already have been taken by a newer voice; Play overwrites the slot
    return Mix_Playing(channel) ? channel : -1;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    StartWaitingMusic();
    if (IsMusic(voice) && waiting_) {
        waiting_->volume = volume;
        return;
    }
    if (IsMusic(voice)) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    StartWaitingMusic();
    if (IsMusic(voice) && waiting_) {
        waiting_->paused = true;
        return;
    }
    if (IsMusic(voice)) return Mix_PauseMusic();
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    StartWaitingMusic();
    if (IsMusic(voice) && waiting_) {
        waiting_->paused = false;
        return;
    }
    if (IsMusic(voice)) return Mix_ResumeMusic();
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (IsMusic(voice)) {
        waiting_.reset();
        Mix_HaltMusic();
        musicVoice_ = 0;
        return;
    }
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[size_t(ch)] = 0;
    }
}

VoiceState SdlMixerAudioBackend::State(VoiceId voice) const {
    // Asked every frame: where waiting music starts once its file is here.
    const_cast<SdlMixerAudioBackend*>(this)->StartWaitingMusic();
    if (IsMusic(voice) && waiting_) return waiting_->paused ? VoiceState::Paused : VoiceState::Playing;
    if (IsMusic(voice)) {
        if (!Mix_PlayingMusic()) return VoiceState::Stopped;
        return Mix_PausedMusic() ? VoiceState::Paused : VoiceState::Playing;
    }
    const int ch = ChannelOf(voice);
    if (ch < 0) return VoiceState::Stopped;
    return Mix_Paused(ch) ? VoiceState::Paused : VoiceState::Playing;
}
