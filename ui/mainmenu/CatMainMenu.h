#pragma once
// The cat on a training panel (the panel object, named by the opponent's id): the player's best
// score against it, its name, and a little juggling act with the player's selected ball — up
// while the racket tips back, down while it swings through, for as long as the panel is shown,
// the ball spinning all the while. With motion off the act rests: the ball in the paw.
#include <optional>

#include "core/Message.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"

class Image;
class Text;

class CatMainMenu : public Component {
public:
    static constexpr float kUpTime = 0.5f;
    static constexpr float kDownTime = 0.75f;
    static constexpr int kMinHeight = 300;  // canvas units above the rest height
    static constexpr int kMaxHeight = 600;  // exclusive
    static constexpr float kRestAngle = -60;  // the racket's angle with the ball in the paw

    Ref<Text> HighScoreText;
    Ref<Text> NameText;
    Ref<Image> BallRenderer;
    Ref<GameObject> Ball;
    Ref<GameObject> Cracket;
    int Dir = 1;
    float Speed = 3;
    std::optional<Vec3> curRotate;
    float firstBallY = 0;
    Sequence sq;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void UpdateBallSelected(const Message& message);

private:
    void PaintBall();
    void MoveUp();
    void MoveDown();
    void Rest();
};
