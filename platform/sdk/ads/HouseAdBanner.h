#pragma once
// A banner strip of the ad SDK stand-ins: a small house-ad creative centred at the top or the
// bottom of the game canvas, on its own canvas above the game and below full-screen ads, kept
// across scene loads. Sizes are in density-independent pixels as the SDKs speak them (320×50 on
// a phone, 728×90 on a tablet); the game canvas is taken as 360 dp wide on a phone and 768 dp on
// a tablet, so a strip looks as wide on screen as it would on the device.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;
class Image;

class HouseAdBanner final : public Component {
public:
    // A hidden strip named `name` under a canvas named name + "Canvas".
    static HouseAdBanner* Create(const std::string& name, Vec2 sizeDp);
    // Canvas units per dp on this screen.
    static float UnitsPerDp();

    void SetSizeDp(Vec2 sizeDp);
    void SetBottom(bool bottom);
    void SetBackground(Color color);
    void SetVisible(bool visible);

    bool visible() const;
    bool bottom() const { return bottom_; }
    Vec2 sizeDp() const { return sizeDp_; }
    GameObject* strip() const { return strip_.Get(); }

    std::function<void()> onClick;

    void OnDestroy() override;

private:
    void Layout();

    Vec2 sizeDp_{320, 50};
    bool bottom_ = true;
    Ref<GameObject> strip_;
    Ref<Image> background_;
};
