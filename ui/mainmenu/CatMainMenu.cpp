/*
 * Shows the player's score and the opponent's name, and runs the juggling as two sequences that
 * start each other: MoveUp ends in MoveDown and MoveDown in MoveUp. `sq` holds the running one,
 * and killing it breaks the chain. Update spins the ball separately and follows the motion switch,
 * while a bus message repaints the ball when the selection changes.
 */
#include "ui/mainmenu/CatMainMenu.h"

#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/UserDataService.h"

namespace {
// Subscribe and Unsubscribe both build their handler here, so they name the same object and
// method.
MessageHandler Handler(CatMainMenu* cat) { return MessageHandler(cat, &CatMainMenu::UpdateBallSelected); }
}  // namespace

// Taken once, before the act moves the ball. Every height is counted from it, so an act cut short
// in mid-air does not shift the rest position.
void CatMainMenu::Awake() {
    if (GameObject* ball = Ball.Get()) firstBallY = ball->transform()->localPosition.y;
}

void CatMainMenu::OnEnable() {
    const std::string& id = gameObject()->name;
    if (UserDataService::Current())
        if (Text* score = HighScoreText.Get()) score->text = std::to_string(UserDataService::instance()->GetGameScore(id));
    if (const ShopDataConfig* shop = GameConfigManager::CurrentShop())
        if (const ShopOpponentData* row = shop->GetOpponentBuyId(id))
            if (Text* name = NameText.Get()) name->text = row->Name;
    if (MessageBus* bus = MessageBus::instance()) bus->Subscribe(MessageBusType::UpdateBallSelected, Handler(this));
    PaintBall();
    if (Motion::Enabled()) MoveUp();
    else Rest();
}

void CatMainMenu::OnDisable() {
    if (MessageBus* bus = MessageBus::instance()) bus->Unsubscribe(MessageBusType::UpdateBallSelected, Handler(this));
    // The sequence's callbacks hold `this` and would start the next half on a hidden panel.
    sq.Kill();
}

void CatMainMenu::UpdateBallSelected(const Message&) { PaintBall(); }

void CatMainMenu::PaintBall() {
    const UserData* user = UserDataService::Current();
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    Image* ball = BallRenderer.Get();
    if (!ball || !user || !shop) return;
    if (const ShopBallData* row = shop->GetBallById(user->BallSelected))
        ball->sprite = row->Sprite;
}

void CatMainMenu::MoveUp() {
    // The upper bound is exclusive, so this draws 0 or 1: an even chance of either spin direction
    // for each throw.
    Dir = Random::Range(0, 2) == 0 ? -1 : 1;
    const int height = Random::Range(kMinHeight, kMaxHeight);
    sq.Kill();
    GameObject* ball = Ball.Get();
    GameObject* racket = Cracket.Get();
    if (!ball || !racket) return;
    sq = Tweens::CreateSequence()
             .Join(Tweens::LocalMoveY(ball->transform(), firstBallY + static_cast<float>(height), kUpTime))
             .Join(Tweens::LocalRotateTo(racket->transform(), {0, 0, -35}, kUpTime))
             .SetTarget(this)
             .OnComplete([this] { MoveDown(); });
}

void CatMainMenu::MoveDown() {
    GameObject* ball = Ball.Get();
    GameObject* racket = Cracket.Get();
    if (!ball || !racket) return;
    sq = Tweens::CreateSequence()
             .Join(Tweens::LocalMoveY(ball->transform(), firstBallY, kDownTime))
             .Join(Tweens::LocalRotateTo(racket->transform(), {0, 0, kRestAngle}, kDownTime))
             .SetTarget(this)
             .OnComplete([this] { MoveUp(); });
}

// Motion off: the act stops with the ball in the paw and the racket down.
void CatMainMenu::Rest() {
    // Killed first, or a running tween would move the ball and racket away from the pose set
    // below.
    sq.Kill();
    if (GameObject* ball = Ball.Get()) ball->transform()->localPosition.y = firstBallY;
    if (GameObject* racket = Cracket.Get()) racket->transform()->localEulerAngles = {0, 0, kRestAngle};
}

void CatMainMenu::Update() {
    // The switch can change while the panel is shown (the drop-down sits over it).
    if (!Motion::Enabled()) {
        // Only a running act needs putting to rest; later frames with motion off do nothing.
        if (sq.IsActive()) Rest();
        return;
    }
    if (!sq.IsActive() && Ball && Cracket) MoveUp();  // back on: the act starts again
    GameObject* ball = Ball.Get();
    if (!ball) return;
    // The first frame only reads the starting angle. From then on the angle is kept here and
    // written out, not read back from the transform.
    if (!curRotate) {
        curRotate = ball->transform()->localEulerAngles;
        return;
    }
    // At Speed 3 this is 300 degrees a second: a frame of 0.02 s turns the ball by 6.
    curRotate->z += Speed * Time::deltaTime() * static_cast<float>(Dir) * 100;
    ball->transform()->localEulerAngles = *curRotate;
}
