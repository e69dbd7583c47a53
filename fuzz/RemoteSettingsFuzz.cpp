// The remote settings as they arrive: a fetched body split into members the way the remote
// configuration service keeps them, joined back into the settings text, parsed into the record,
// and the version rules asked for a few application versions.
#include <string>

#include "data/FirebaseConfig.h"
#include "fuzz/FuzzInput.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

namespace {
void AskVersionRules(FirebaseConfig config) {
    for (const char* app : {"1.0.0", "0.9", "2.5.1.7", "", "x"}) {
        FirebaseConfig copy = config;
        if (copy.UpdateVersion.NotifyUpdate) (void)copy.UpdateVersion.NotifyUpdate->GetValueGreaterEqualTo(app);
        if (copy.UpdateVersion.ForceUpdate) (void)copy.UpdateVersion.ForceUpdate->GetValueGreaterEqualTo(app);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);

    // The stored or shipped text read directly.
    FirebaseConfig direct;
    std::string error;
    if (FirebaseConfig::TryParse(text, direct, error)) {
        (void)DumpJson(direct.ToJson());
        AskVersionRules(direct);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    // The fetched body, member by member, as the game caches it.
    RemoteConfig::Entries entries;
    if (!RemoteConfig::EntriesFromBody(text, entries).empty()) return 0;
    std::string joined = "{";
    for (const auto& [k, v] : entries) {
        if (joined.size() > 1) joined += ',';
        joined += DumpJson(Json(k)) + ":" + v;
    }
    joined += "}";
    FirebaseConfig fetched;
    if (FirebaseConfig::TryParse(joined, fetched, error)) AskVersionRules(fetched);
    return 0;
}
