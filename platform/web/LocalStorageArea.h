#pragma once
// The page's localStorage behind the preference backend. Every call catches what the browser
// throws (storage full, storage refused) and reports it as a failure.
#include <memory>

#include "platform/engine/PlayerPrefsBackend.h"

// The preferences of this page: localStorage when the page may use it, else none at all (values
// in memory, save notice up). When another tab's newer save clashes with this tab's, the page is
// told (Module.courtsideStoreStale) so it can reload.
std::unique_ptr<PlayerPrefsBackend> OpenBrowserPrefs();
