/*
 * Turns the gap between screen and safe area into a single shift and resize of the panel, vertical
 * in portrait and horizontal otherwise; without a RectTransform nothing happens.
 */
#include "ui/common/DetectNotchScreen.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

Vec2 NotchScreenUtils::GetAreaSafe() {
    Rect area = Screen::safeArea();
    return {area.width, area.height};
}

namespace {
std::string Show(Vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
}  // namespace

void DetectNotchScreen::Start() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 areaSafe = NotchScreenUtils::GetAreaSafe();
    Vec2 screenSize{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Debug::Log(gameObject()->name + " ::areaSafe:: " + Show(areaSafe));
    Debug::Log(gameObject()->name + " ::screenSize:: " + Show(screenSize));
    Vec2 pos = rt->anchoredPosition();
    if (GameOrientation == NotchScreenOrientaton::Portrait) {
        // Screen height 2400, safe height 2280 and no offset give 120 / 4 = 30, so y becomes
        // -11.25 and the height delta -37.5.
        float inset = (screenSize.y - areaSafe.y) * 0.5f * 0.5f + offset.y;
        rt->SetAnchoredPosition({pos.x, -0.375f * inset});
        rt->sizeDelta.y = -1.25f * inset;
    } else {
        // Width 2400 against 2200 gives 100, so a horizontally stretched panel loses 100 on each
        // side.
        float half = (screenSize.x - areaSafe.x) * 0.5f;
        rt->SetAnchoredPosition({0, pos.y});
        rt->sizeDelta.x = -2 * half;
    }
}
