/*
 * Changes are applied in order after the optional clear, so the last change to a key wins.
 */
#include "platform/engine/MemoryPrefsBackend.h"

bool MemoryPrefsBackend::Apply(bool clearFirst, const std::vector<PrefChange>& changes) {
    if (clearFirst) stored.clear();
    for (const PrefChange& c : changes) {
        if (c.value) stored[c.key] = *c.value;
        else stored.erase(c.key);
    }
    return true;
}
