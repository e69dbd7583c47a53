/*
 * Assembles one opponent's court as a tree of objects. The cat is built first, because the ball
 * starts at the cat's hitting point, and both are then handed to the BotController on the root. A
 * small table of poses feeds both the cat's resting look and its animation clips. Object names
 * matter here: the clips find the racket by path, and the match looks up the same children when it
 * starts.
 */
#include "gameplay/CourtSkinBuilder.h"

#include <utility>

#include "gameplay/Ball.h"
#include "gameplay/BotController.h"
#include "gameplay/CourtGeometry.h"
#include "gameplay/DepthTilt.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"

namespace {
using namespace CourtGeometry;

// Higher orders draw on top. The ball's orders, 10 and 20, lie above all of these, so it passes in
// front of the cat.
enum Order { kCourt = 0, kShadow = 3, kCat = 4, kCatRacket = 5, kEmoticon = 6 };

struct Pose {
    const char* name;   // sprite suffix
    Vec3 paw;           // where the racket's handle goes, in the cat's units
    float racketAngle;  // the racket's lean in that pose
};
// Paws are given in sprite pixels: (81, 361) becomes (-119 / 120, 69 / 120), about (-0.99, 0.58)
// in the cat's units.
const Pose kIdle{"idle", CatPoint(81, 361), 25};
const Pose kReady{"ready", CatPoint(47, 197), 50};
const Pose kSwing{"swing", CatPoint(206, 315), -55};
const Pose kSwing2{"swing2", CatPoint(115, 168), 5};
const Pose kFollow{"follow", CatPoint(215, 242), -25};

SpriteRenderer* Art(GameObject* go, const std::string& sprite, int order) {
    auto* art = go->AddComponent<SpriteRenderer>();
    art->SetSprite(sprite).SetSortingOrder(order);
    art->pixelsPerUnit = kPixelsPerUnit;
    return art;
}

// A state that shows poses one after another: the cat's sprite, the racket on the pose's paw.
AnimationClip Poses(const char* state, const std::string& look, std::vector<std::pair<float, Pose>> keys,
                    const char* then, bool loop = false) {
    AnimationClip clip = AnimationClip::Named(state, loop);
    // The three lists share their key times, so that picture, paw and racket angle change
    // together.
    std::vector<std::pair<float, std::string>> sprites;
    std::vector<std::pair<float, Vec3>> paws;
    std::vector<std::pair<float, float>> angles;
    for (auto& [t, pose] : keys) {
        sprites.emplace_back(t, "cat_" + look + "_" + pose.name);
        paws.emplace_back(t, pose.paw);
        angles.emplace_back(t, pose.racketAngle);
    }
    clip.Sprites("", sprites);
    // These paths must match the names of the objects BuildCat creates under the cat.
    clip.Vector("cracket", AnimProperty::LocalPosition, paws);
    // The flag goes on the track added just before, so it has to follow that call directly. It
    // makes the racket jump with the sprite and not slide between two paws.
    clip.tracks.back().step = true;
    clip.Scalar("cracket/sprite", AnimProperty::LocalRotationZ, angles);
    clip.tracks.back().step = true;
    if (then) clip.Then(then);
    return clip;
}

Animator* CatAnimator(GameObject* cat, const std::string& look) {
    auto* animator = cat->AddComponent<Animator>();
    animator->AddClip(Poses("Idle", look, {{0.f, kIdle}}, nullptr, true));
    // No clip is named to follow, so the cat holds this pose until another state is played.
    animator->AddClip(Poses("BeforeHitBall", look, {{0.f, kReady}}, nullptr));
    animator->AddClip(Poses("HitBall", look, {{0.f, kSwing}, {0.12f, kFollow}, {0.45f, kIdle}}, "Idle"));
    animator->AddClip(Poses("HitBall2", look, {{0.f, kSwing2}, {0.14f, kFollow}, {0.45f, kIdle}}, "Idle"));
    animator->AddClip(Poses("AfterHitBall", look, {{0.f, kFollow}, {0.3f, kIdle}}, "Idle"));
    animator->defaultState = "Idle";
    return animator;
}

GameObject* BuildCat(Transform* parent, const std::string& look) {
    auto* cat = GameObject::Create("Bot", parent);
    cat->transform()->localPosition = kCatHome;
    // Depth is left unscaled, so the hitting point stays 3 units deep while its x and y shrink: it
    // lands at x 0.7 and y 4.2 + 2.25 * 0.7 = 5.775 within the skin.
    cat->transform()->localScale = {kCatScale, kCatScale, 1};
    Art(cat, "cat_" + look + "_idle", kCat);

    auto* shadow = GameObject::Create("shadow", cat->transform());
    shadow->transform()->localPosition = CatPoint(200, 425);
    Art(shadow, "shadow", kShadow)->SetSize({2.9f, 0.9f}).SetColor({1, 1, 1, 0.55f});

    auto* racket = GameObject::Create("cracket", cat->transform());
    racket->transform()->localPosition = kIdle.paw;
    auto* racketArt = GameObject::Create("sprite", racket->transform());
    racketArt->transform()->localEulerAngles = {0, 0, kIdle.racketAngle};
    Art(racketArt, "cat_racket", kCatRacket);
    // The paw position is keyed on the outer object and the lean on the inner one, which is also
    // the one the tilt shortens.
    racket->AddComponent<DepthTilt>()->Target = Ref<Transform>(racketArt->transform());

    GameObject::Create("catPos", cat->transform())->transform()->localPosition = kCatPosLocal;

    auto* emo = GameObject::Create("angryEmo", cat->transform());
    emo->transform()->localPosition = CatPoint(330, 40);
    emo->transform()->localScale = {0.5f, 0.5f, 0.5f};
    Art(emo, "emo_angry", kEmoticon)->SetSize({2.6f, 2.6f});
    emo->SetActive(false);

    CatAnimator(cat, look);
    return cat;
}

GameObject* BuildBall(Transform* parent, Vec3 at) {
    auto* ball = GameObject::Create("ball", parent);
    ball->tag = "Ball";
    // The point comes in world space, unlike the local positions used for the cat's parts.
    ball->transform()->SetPosition(at);
    // At this scale the 3.75 unit sprite shows 0.3 units wide, and the collider's radius of 1.6
    // shrinks to 0.128.
    ball->transform()->localScale = Vec3(0.08f, 0.08f, 0.08f);
    auto* art = ball->AddComponent<SpriteRenderer>();
    art->SetSprite("ball_classic").SetSortingOrder(Ball::kOrderBehindRacket).SetSize({kBallSpriteSize, kBallSpriteSize});
    auto* collider = ball->AddComponent<CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = kBallColliderRadius;
    ball->AddComponent<Ball>()->Renderer = Ref<SpriteRenderer>(art);
    return ball;
}
}  // namespace

GameObject* BuildCourtSkin(Transform* parent, const CourtSkin& skin) {
    // The match picks its court by comparing this name with the selected opponent's id.
    auto* root = GameObject::Create(skin.id, parent);
    auto* court = GameObject::Create("court", root->transform());
    SpriteRenderer* courtArt = Art(court, skin.court, kCourt);
    courtArt->SetSize(kCourtSize);
    courtArt->backdrop = true;  // the stands and the grass go on over a taller or wider screen

    GameObject* cat = BuildCat(root->transform(), skin.cat);
    GameObject* ball = BuildBall(root->transform(), cat->transform()->Find("catPos")->position());

    auto* bot = root->AddComponent<BotController>();
    bot->ScoreHitBall2 = skin.scoreHitBall2;
    bot->AnimatorController = Ref<Animator>(cat->GetComponent<Animator>());
    bot->Bot = Ref<Transform>(cat->transform());
    bot->Ball = Ref<Transform>(ball->transform());
    root->SetActive(false);
    return root;
}
