#pragma once
// The loading screen of the boot scene: the boot progress as a whole percentage and the version.
#include "platform/engine/Component.h"

class Image;
class Text;

class UILoading : public Component {
public:
    Ref<Text> PercentText;
    Ref<Text> VersionText;
    Ref<Image> ProgressFill;  // optional bar following the percentage
    // The share of the bar filled before the game ran (the page's download in the browser); the
    // boot's progress fills the rest, so the bar never goes back.
    static inline float startsAt = 0;

    void Awake() override;
    void Update() override;
};
