#pragma once
// Endless marquee for a text too long for its box: two copies of the text scroll left one unit
// per frame and each copy jumps back behind the other once it has left the box.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

class MovingTextHelper final : public Component {
public:
    std::string songName;
    Ref<Text> text1;
    Ref<Text> text2;
    float textWidth = 0;
    Vec2 v2Text1;
    Vec2 v2Text2;
    bool bNeedScroll = false;
    bool bInitDone = false;

    void SetSongNameAndInit(const std::string& s);
    void Update() override;

private:
    void ApplyPositions();
};
