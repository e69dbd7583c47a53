/*
 * Checks trigger contacts between a racket with a box and a ball with a circle. The tests place
 * the objects, run frames so that physics steps, and then read either the event list filled by the
 * Contacts components or the number of current contacts. Both objects carry Contacts, so one touch
 * is reported from each side, the racket's first. In the fixture only the racket's box is a
 * trigger, which is enough for the pair to raise events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Physics2D.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string> gEvents;

// Records "<object> enter|stay|exit <other object>".
class Contacts : public Component {
public:
    std::function<void(Collider2D*)> onEnter;
    // The event is noted before onEnter runs, because the hook may destroy the other object, whose
    // name the entry needs.
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); if (onEnter) onEnter(other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
    void Note(const char* what, Collider2D* other) {
        gEvents.push_back(gameObject()->name + " " + what + " " + other->gameObject()->name);
    }
};

class Triggers : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gEvents.clear();
        racket = GameObject::Create("racket");
        auto* zone = racket->AddComponent<BoxCollider2D>();
        zone->size = {2, 1};
        zone->isTrigger = true;
        racketContacts = racket->AddComponent<Contacts>();
        ball = GameObject::Create("ball");
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        ball->AddComponent<Contacts>();
        // Out of reach: the box ends at x = 1 and the circle starts at 4.75, so a test begins with
        // no contact.
        ball->transform()->localPosition = {5, 0, 0};
    }
    // Empties the list as it reads, so each check sees just the events since the previous one.
    std::vector<std::string> Take() {
        auto out = gEvents;
        gEvents.clear();
        return out;
    }
    GameObject* racket = nullptr;
    GameObject* ball = nullptr;
    Contacts* racketContacts = nullptr;
};
using Events = std::vector<std::string>;
}  // namespace

TEST_F(Triggers, EnterStayExitOncePerStepToBothObjects) {
    RunFrames(1);
    EXPECT_EQ(Take(), Events{});
    ball->transform()->localPosition = {1.2f, 0, 0};  // circle reaches the box edge at x = 1
    // At 1.2 the circle starts at 0.95, inside the box. The first frame gives enter, the second
    // gives stay.
    RunFrames(2);
    EXPECT_EQ(Take(), (Events{"racket enter ball", "ball enter racket", "racket stay ball", "ball stay racket"}));
    // The circle now starts at 1.05, just past the edge.
    ball->transform()->localPosition = {1.3f, 0, 0};
    RunFrames(1);
    EXPECT_EQ(Take(), (Events{"racket exit ball", "ball exit racket"}));
}

TEST_F(Triggers, ShapesUseWorldPositionAndParentScale) {
    // The racket's box (2 x 1) sits under a holder; the ball (radius 0.25) is a root object.
    struct Case {
        Vec3 holderPosition;
        Vec3 holderScale;
        Vec3 ball;
        bool touching;
    };
    // The box reaches 1 x 0.5 from its centre, times the holder's scale. At scale 2 it ends at x =
    // 2, so a ball at 1.5 overlaps while one at 2.3 starts at 2.05 and misses. At y scale 3 the
    // top is 1.5, and a ball at 1.7 starts at 1.45. The last two rows move the box to x = 10, away
    // from a ball near the origin.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {1.5f, 0, 0}, false},
        {{0, 0, 0}, {2, 2, 1}, {1.5f, 0, 0}, true},
        {{0, 0, 0}, {2, 2, 1}, {2.3f, 0, 0}, false},
        {{0, 0, 0}, {1, 1, 1}, {0, 0.74f, 0}, true},
        {{0, 0, 0}, {1, 1, 1}, {0, 0.76f, 0}, false},
        {{0, 0, 0}, {1, 3, 1}, {0, 1.7f, 0}, true},
        {{10, 0, 0}, {1, 1, 1}, {11.2f, 0, 0}, true},
        {{10, 0, 0}, {1, 1, 1}, {1.2f, 0, 0}, false},
    };
    auto* holder = GameObject::Create("holder");
    racket->transform()->SetParent(holder->transform(), false);
    for (const Case& c : cases) {
        holder->transform()->localPosition = c.holderPosition;
        holder->transform()->localScale = c.holderScale;
        ball->transform()->localPosition = c.ball;
        Physics2D::Reset();
        RunFrames(1);
        EXPECT_EQ(Physics2D::contactCount(), c.touching ? 1 : 0)
            << "holder scale " << c.holderScale.x << "x" << c.holderScale.y << ", ball at " << c.ball.x << ","
            << c.ball.y;
    }
}

TEST_F(Triggers, DisablingEndsTheContactAndNonTriggersDoNotTouch) {
    ball->transform()->localPosition = {0, 0, 0};
    RunFrames(1);
    // Discards the enter events, so the next check holds only what disabling causes.
    Take();
    racket->GetComponent<BoxCollider2D>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Take(), (Events{"racket exit ball", "ball exit racket"}));
    racket->GetComponent<BoxCollider2D>()->SetEnabled(true);
    racket->GetComponent<BoxCollider2D>()->isTrigger = false;  // two solid shapes: no trigger events
    RunFrames(1);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(Triggers, CallbackDestroyingTheOtherObjectIsSafe) {
    racketContacts->onEnter = [](Collider2D* other) { Object::Destroy(other->gameObject()); };
    ball->transform()->localPosition = {0, 0, 0};
    // The raw pointer must not be followed once the ball is gone; the Ref turns empty instead.
    Ref<GameObject> ballRef(ball);
    RunFrames(1);
    // The ball's own enter was dropped: its collider was gone before its turn.
    EXPECT_EQ(Take(), Events{"racket enter ball"});
    EXPECT_FALSE(ballRef);
    RunFrames(2);
    EXPECT_EQ(Take(), Events{});  // no exit from a destroyed collider
    EXPECT_EQ(Physics2D::contactCount(), 0);
}

TEST_F(Triggers, ObjectsOfTheSameGameObjectNeverTouch) {
    ball->transform()->localPosition = {0, 0, 0};
    // A second trigger on the racket, overlapping its own box. If shapes of one object could
    // touch, the count below would be 3.
    racket->AddComponent<CircleCollider2D>()->isTrigger = true;
    RunFrames(1);
    EXPECT_EQ(Physics2D::contactCount(), 2);  // each racket shape with the ball, not with each other
}
