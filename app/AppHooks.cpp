/*
 * Builds the shared hook table on first use, so static registrations find it ready.
 */
#include "app/AppHooks.h"

AppHooks& AppHooks::Get() {
    static AppHooks hooks;
    return hooks;
}
