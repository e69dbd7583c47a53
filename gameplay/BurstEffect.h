#pragma once
// The splash where a missed ball lands: it pops out of nothing and fades away (the match
// controller destroys it after 2 s).
#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

class BurstEffect final : public Component {
public:
    Ref<SpriteRenderer> Renderer;

    void Start() override;
};
