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

    void Awake() override;
    void Update() override;
};
