#pragma once
// The remote settings in force, for every reader: the boot service's record (the defaults first,
// then what was fetched) while a boot service is up, else the built-in defaults, so a screen or a
// rally opened without the boot scene still reads a whole record. Read it at each use, never copy
// it: the boot replaces it once the fetch has answered.
#include "data/FirebaseConfig.h"

namespace RemoteSettings {
const FirebaseConfig& InForce();
// The boot service names its record while it lives, and nullptr when it goes.
void Use(const FirebaseConfig* record);
// The record named by Use, or nullptr.
const FirebaseConfig* Source();
}  // namespace RemoteSettings
