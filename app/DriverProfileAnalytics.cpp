// Driver pieces of the profile and analytics: the `events` command (what the analytics stand-ins
// received since the last `events`) and the `profile` member of `dump`.
#include "app/Driver.h"
#include "platform/sdk/analytics/AnalyticsRecorder.h"
#include "profile/RecordJson.h"
#include "profile/UserDataService.h"

namespace {

std::string Events(DriverContext& ctx, const DriverArgs&) {
    Json out = Json::array();
    for (const RecordedEvent& e : AnalyticsRecorder::TakeNew()) out.push_back(e.ToJson());
    ctx.Print(out);
    return {};
}

Json Profile() {
    const UserDataService* service = UserDataService::instance();
    if (!service || !service->UserData()) return nullptr;
    return recordjson::Writer::Write(*service->UserData());
}

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("events", {0, 0, Events});
    Driver::RegisterDumpSection("profile", Profile);
    return true;
}();

}  // namespace
