#include "platform/engine/Motion.h"

#include <variant>

#include "platform/engine/PlayerPrefs.h"

namespace {
bool systemReduced = false;

// The stored choice; a value of another form than the switch's is no choice (and is left as it is).
const int* StoredChoice() {
    const PrefValue* v = PlayerPrefs::GetValue(Motion::ENABLE_MOTION);
    return v ? std::get_if<int>(v) : nullptr;
}
}  // namespace

bool Motion::Enabled() {
    if (const int* stored = StoredChoice()) return *stored > 0;
    return !systemReduced;
}

void Motion::Enabled(bool value) {
    PlayerPrefs::SetInt(ENABLE_MOTION, value ? 1 : 0);
    PlayerPrefs::Save();
}

bool Motion::Chosen() { return StoredChoice() != nullptr; }

void Motion::SystemPrefersReduced(bool value) { systemReduced = value; }
bool Motion::SystemPrefersReduced() { return systemReduced; }
