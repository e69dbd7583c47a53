/*
 * Keeps a plain, non-owning pointer to the record in force, so whoever calls Use must clear it
 * before that record is destroyed.
 */
#include "data/RemoteSettings.h"

namespace {
const FirebaseConfig* gSource = nullptr;
}  // namespace

namespace RemoteSettings {

const FirebaseConfig& InForce() {
    if (gSource) return *gSource;
    static const FirebaseConfig defaults;
    return defaults;
}

void Use(const FirebaseConfig* record) { gSource = record; }

const FirebaseConfig* Source() { return gSource; }

}  // namespace RemoteSettings
