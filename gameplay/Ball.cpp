/*
 * Dresses the ball from its shop row, steps its spin frames and, each frame, turns it and derives
 * its collider and draw order from its depth. Init must run first, because Update does nothing
 * until then.
 */
#include "gameplay/Ball.h"

#include <cmath>

#include "data/GameConfigManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Ball::Init() {
    spr = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>());
    coll2D = Ref<Collider2D>(GetComponent<Collider2D>());
    if (Collider2D* c = coll2D.Get()) c->SetEnabled(false);
    isInited = true;
}

void Ball::SetSkin(const std::string& id) {
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (!shop) return;
    const ShopBallData* row = shop->GetBallById(id);
    SpriteRenderer* renderer = Renderer.Get();
    if (!row || !renderer) return;
    renderer->sprite = row->Sprite;
    sprites = row->CircleSprites;
}

void Ball::CircleBall() {
    SpriteRenderer* renderer = Renderer.Get();
    if (sprites.empty() || !renderer) return;
    // The index restarts past the last frame, and also when a new skin brought a shorter list than
    // the last one.
    if (circleSpriteIndex < 0 || circleSpriteIndex >= static_cast<int>(sprites.size())) circleSpriteIndex = 0;
    renderer->sprite = sprites[circleSpriteIndex];
    ++circleSpriteIndex;
}

void Ball::Update() {
    if (!isInited) return;
    Transform* t = transform();
    const float z = t->position().z;
    // IsCheckPos keeps the collider on at any depth; without it only a thin slice around z 0 can
    // touch.
    if (Collider2D* c = coll2D.Get()) c->SetEnabled(IsCheckPos || (-PosCheck <= z && z <= PosCheck));

    if (!curRotate) {
        curRotate = t->localEulerAngles;
    } else {
        // Speed 2, Dir 1 and a 0.02 s frame turn the ball 4 degrees.
        curRotate->z += Speed * (Time::deltaTime() * static_cast<float>(Dir)) * 100.f;
        // Whole turns change nothing on screen; dropping them keeps the angle precise in long games.
        curRotate->z = std::fmod(curRotate->z, 360.f);
        t->localEulerAngles = *curRotate;
    }

    if (SpriteRenderer* s = spr.Get()) s->sortingOrder = z < 0 ? kOrderInFrontOfRacket : kOrderBehindRacket;
}
