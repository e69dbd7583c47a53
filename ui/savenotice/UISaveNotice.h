#pragma once
// A small note over every screen while the player's progress cannot be saved (full disk,
// read-only data folder, a store held by another program). It takes no touch, blocks nothing and
// goes away by itself once a save gets through.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class UISaveNotice : public Component {
public:
    static inline const char* const kMessage = "Progress can't be saved";

    Ref<GameObject> NoticeGo;

    void Update() override;
};
