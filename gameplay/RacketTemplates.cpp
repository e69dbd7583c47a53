// The player's racket models, one template per racket of the catalogue. Each carries the
// PlayerController, the sprite, and two trigger zones routed through relays: the body zone (the
// strings, which return the ball) and the head zone (the tip of the frame, which does nothing).
#include "gameplay/CourtGeometry.h"
#include "gameplay/GamePlayTemplates.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TriggerCallback.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using namespace CourtGeometry;

// The face zone has a default, so an entry that lists just name and sprite gets the standard size.
struct RacketLook {
    const char* name;
    const char* sprite;
    Vec2 face = kRacketFaceZone;
};

// Makes a trigger box on a child object. The height is local to the racket, so the zone moves and
// rolls along with it. The box is returned so that the caller can add a relay to the same object.
BoxCollider2D* Zone(const char* name, Transform* parent, float y, Vec2 size) {
    auto* zone = GameObject::Create(name, parent);
    zone->transform()->localPosition = {0, y, 0};
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

// Puts the controller on the root and the sprite and both zones on children, so moving or rolling
// the root carries them all.
GameObject* BuildRacket(Transform* parent, const RacketLook& look) {
    auto* root = GameObject::Create(look.name, parent);
    // Added before the zones because their listeners capture this pointer.
    auto* controller = root->AddComponent<PlayerController>();
    // On a child, where PlayerController::Init finds it through its search for a SpriteRenderer in
    // children.
    auto* art = GameObject::Create("sprite", root->transform())->AddComponent<SpriteRenderer>();
    art->SetSprite(look.sprite).SetSortingOrder(PlayerController::kSortingOrder);
    art->pixelsPerUnit = kPixelsPerUnit;

    // RallyAutoplay finds this child by the name "body" to read its height; under another name it
    // would take the height as 0.
    auto* body = Zone("body", root->transform(), kRacketFaceY, look.face)->gameObject()->AddComponent<TriggerCallback>();
    body->OnTriggerEnter2DEvent.AddListener(controller, [controller](Collider2D* c) { controller->OnTriggerBodyEnter2D(c); });
    auto* head = Zone("head", root->transform(), kRacketTipY, kRacketTipZone)->gameObject()->AddComponent<TriggerCallback>();
    head->OnTriggerEnter2DEvent.AddListener(controller, [controller](Collider2D* c) { controller->OnTriggerHeadEnter2D(c); });
    return root;
}

// BuildRacket takes a second argument, so each racket has a one-argument wrapper whose address
// fits the table in RegisterRacketTemplates.
GameObject* Wood(Transform* p) { return BuildRacket(p, {"PlayerRacket_wood", "racket_wood"}); }
GameObject* Red(Transform* p) { return BuildRacket(p, {"PlayerRacket_red", "racket_red"}); }
GameObject* Blue(Transform* p) { return BuildRacket(p, {"PlayerRacket_blue", "racket_blue"}); }
GameObject* Leaf(Transform* p) { return BuildRacket(p, {"PlayerRacket_leaf", "racket_leaf"}); }
GameObject* Neon(Transform* p) { return BuildRacket(p, {"PlayerRacket_neon", "racket_neon"}); }
GameObject* Ice(Transform* p) { return BuildRacket(p, {"PlayerRacket_ice", "racket_ice"}); }
GameObject* Pro(Transform* p) { return BuildRacket(p, {"PlayerRacket_pro", "racket_pro"}); }
GameObject* Candy(Transform* p) { return BuildRacket(p, {"PlayerRacket_candy", "racket_candy"}); }
GameObject* Gold(Transform* p) { return BuildRacket(p, {"PlayerRacket_gold", "racket_gold"}); }
GameObject* Galaxy(Transform* p) { return BuildRacket(p, {"PlayerRacket_galaxy", "racket_galaxy"}); }
}  // namespace

// The name in this table is the key that Find matches, while the one inside the look names the
// built object; here the two agree. Spelling out std::pair in the first entry gives the bare
// braces after it their type.
void RegisterRacketTemplates() {
    for (auto [name, prefab] : {std::pair{"PlayerRacket_wood", &Wood}, {"PlayerRacket_red", &Red},
                                {"PlayerRacket_blue", &Blue}, {"PlayerRacket_leaf", &Leaf},
                                {"PlayerRacket_neon", &Neon}, {"PlayerRacket_ice", &Ice}, {"PlayerRacket_pro", &Pro},
                                {"PlayerRacket_candy", &Candy}, {"PlayerRacket_gold", &Gold},
                                {"PlayerRacket_galaxy", &Galaxy}})
        GamePlayTemplates::Register(name, prefab);
}
