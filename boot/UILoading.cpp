/*
 * Writes 0% and the version on waking, then copies the boot service's progress to label and bar on
 * each update, skipping references that are empty.
 */
#include "boot/UILoading.h"

#include <fmt/format.h>

#include "boot/GameService.h"
#include "platform/engine/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UILoading::Awake() {
    if (Text* percent = PercentText.Get()) percent->text = fmt::format("{0}%", 0);
    if (Text* version = VersionText.Get()) version->text = "v." + Application::version();
}

void UILoading::Update() {
    GameService* service = GameService::instance();
    if (!service) return;
    // The cast truncates: 0.999 shows 99%.
    if (Text* percent = PercentText.Get())
        percent->text = fmt::format("{0}%", static_cast<int>(service->progress() * 100));
    if (Image* fill = ProgressFill.Get()) fill->fillAmount = service->progress();
}
