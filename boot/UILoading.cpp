/*
 * Polls the boot service every frame and passes its progress through Shown for both the label and
 * the bar, so the two agree.
 */
#include "boot/UILoading.h"

#include <fmt/format.h>

#include "boot/GameService.h"
#include "platform/engine/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// With startsAt 0.5, a progress of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, shown as 75%.
float Shown(float progress) { return UILoading::startsAt + (1 - UILoading::startsAt) * progress; }
}  // namespace

void UILoading::Awake() {
    if (Text* percent = PercentText.Get()) percent->text = fmt::format("{0}%", static_cast<int>(Shown(0) * 100));
    if (Image* fill = ProgressFill.Get()) fill->fillAmount = Shown(0);
    if (Text* version = VersionText.Get()) version->text = "v." + Application::version();
}

void UILoading::Update() {
    GameService* service = GameService::instance();
    if (!service) return;
    // The cast drops the fraction, so 99.9 still reads 99%.
    if (Text* percent = PercentText.Get())
        percent->text = fmt::format("{0}%", static_cast<int>(Shown(service->progress()) * 100));
    if (Image* fill = ProgressFill.Get()) fill->fillAmount = Shown(service->progress());
}
