/*
 * Animates a landing splash and registers one template per splash sprite. Each registered name
 * serves as template key, object name and sprite name, so the three must stay equal. A template
 * builds a root with a sprite child and hands that child to the component, whose Start runs the
 * tweens.
 */
#include "gameplay/BurstEffect.h"

#include "gameplay/CourtGeometry.h"
#include "gameplay/GamePlayTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

// Scales the sprite's own transform, so a scale set on the root still applies.
void BurstEffect::Start() {
    SpriteRenderer* art = Renderer.Get();
    if (!art) return;
    Transform* t = art->transform();
    t->localScale = Vec3(0.3f, 0.3f, 1);
    // OutBack overshoots full size briefly before settling, which gives the pop.
    Tweens::ScaleTo(t, Vec3(1, 1, 1), 0.3f).SetEase(Ease::OutBack);
    // The fade callbacks hold a checked reference, since the sprite may be destroyed while the
    // tween is still pending.
    Ref<SpriteRenderer> sprite(art);
    // The fade starts after 0.5 s and takes 1.2 s, so it ends at 1.7 s.
    Tweens::To(art, [sprite] { return sprite ? sprite->color.a : 0.f; },
               [sprite](float a) {
                   if (sprite) sprite->color.a = a;
               },
               0.f, 1.2f)
        .SetDelay(0.5f)
        .SetEase(Ease::InQuad);
}

namespace {
// Lies between the ball's two orders, 10 and 20: the splash covers a ball behind the racket but
// not one in front.
constexpr int kSortingOrder = 14;
// At the player's end the effect is scaled like the ball (0.2): this makes it about 2.2 units wide.
constexpr float kSpriteSize = 11;

Prefab Burst(const char* name) {
    return [name](Transform* parent) {
        auto* root = GameObject::Create(name, parent);
        auto* art = GameObject::Create("sprite", root->transform())->AddComponent<SpriteRenderer>();
        art->SetSprite(name).SetSortingOrder(kSortingOrder).SetSize({kSpriteSize, kSpriteSize});
        root->AddComponent<BurstEffect>()->Renderer = Ref<SpriteRenderer>(art);
        return root;
    };
}
}  // namespace

void RegisterBurstTemplates() {
    for (const char* name : {"burst_classic", "burst_fire", "burst_beach", "burst_ice", "burst_leaf", "burst_candy",
                             "burst_melon", "burst_moon", "burst_soccer", "burst_star", "burst_smile", "burst_gold"})
        GamePlayTemplates::Register(name, Burst(name));
}
