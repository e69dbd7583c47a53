/*
 * Holds the one current backend, which sources reach through Current; installing another destroys
 * the one before it.
 */
#include "platform/audio/AudioBackend.h"

#include <utility>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/engine/NoDestroy.h"

namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static NoDestroy<std::unique_ptr<AudioBackend>> slot;
    return *slot;
}

}  // namespace

// Fills an empty slot with the null backend, so callers get a usable object without any set-up.
AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NullAudioBackend>();
    return *slot;
}

void AudioBackend::Use(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend& AudioBackend::UseNull() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move; it stays valid until another backend is installed.
    NullAudioBackend& ref = *backend;
    Slot() = std::move(backend);
    return ref;
}

bool AudioBackend::UseDevice() {
    auto device = SdlMixerAudioBackend::Open();  // warns when there is no device
    const bool opened = device != nullptr;
    if (opened) Use(std::move(device));
    else UseNull();
    return opened;
}
