// The boot service's member of `dump`: the displayed progress and its ceiling while it exists.
#include "app/Driver.h"
#include "boot/GameService.h"

namespace {
[[maybe_unused]] const bool kRegistered = Driver::RegisterDumpSection("boot", []() -> Json {
    GameService* service = GameService::instance();
    if (!service) return nullptr;
    Json boot = Json::object();
    boot["progress"] = service->progress();
    boot["progressMax"] = service->progressMax();
    boot["finished"] = service->isBootFinished();
    return boot;
});
}  // namespace
