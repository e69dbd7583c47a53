#pragma once
// Alpha and input switches for a whole subtree: alpha multiplies every graphic below,
// interactable=false makes every widget below ignore the pointer, blocksRaycasts=false lets the
// pointer pass through the subtree to whatever is behind it.
#include "platform/engine/Component.h"

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined state of every enabled group at or above `obj`.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject* obj);
    // Apply one group on top of the state inherited from above.
    static State Apply(State inherited, const CanvasGroup& g);
};
