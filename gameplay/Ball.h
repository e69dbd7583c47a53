#pragma once
// The court's ball: its skin (sprite and spin frames from the ball row), the spin, the trigger
// collider and the draw order that follows its depth. The flights themselves are tweens of the
// match controller.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/SpriteRenderer.h"

class Ball final : public Component {
public:
    static constexpr int kOrderBehindRacket = 10;
    static constexpr int kOrderInFrontOfRacket = 20;

    Ref<SpriteRenderer> Renderer;
    bool IsCheckPos = true;
    float PosCheck = 0.05f;
    float Speed = 0;
    int Dir = 0;
    std::optional<Vec3> curRotate;
    Ref<Collider2D> coll2D;
    Ref<SpriteRenderer> spr;
    std::vector<std::string> sprites;
    bool isInited = false;
    int circleSpriteIndex = 0;

    void Init();
    void SetSkin(const std::string& id);
    // Next frame of the spin cycle; each serve shows the next one.
    void CircleBall();

    void Update() override;
};
