#pragma once
// Shows a racket row's sprite on a renderer (the racket skin of a decoration).
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/SpriteRenderer.h"

class Cracket final : public Component {
public:
    Ref<SpriteRenderer> Renderer;

    void SetSkin(const std::string& id);
};
