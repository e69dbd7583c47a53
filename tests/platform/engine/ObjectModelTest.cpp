/*
 * Checks how game objects and components live and die: which hooks run, in what order, and what
 * references and queries see in between. Recorder components write each hook into the shared gLog,
 * and the tests compare what Take returns after a call or a frame. Two moments of destruction
 * matter throughout: Destroy makes an object read as dead at once, but its hooks run later, within
 * a frame. Further tests cover transforms, the object tree and prefabs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ObjectQueries.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string> gLog;

// Records its hooks as "name:Hook"; optional actions run inside a hook.
class Recorder : public Component {
public:
    // Needed when two recorders sit on one object and would otherwise log the same name.
    std::string label;  // defaults to the object's name
    std::function<void(Recorder*)> onUpdate, onAwake, onStart, onDestroy;
    // Each hook logs before it runs its action, so the entry is there even if the action throws.
    void Awake() override { Note("Awake"); if (onAwake) onAwake(this); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); if (onStart) onStart(this); }
    void Update() override { Note("Update"); if (onUpdate) onUpdate(this); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(this); }
    void Note(const char* hook) { gLog.push_back((label.empty() ? gameObject()->name : label) + ":" + hook); }
};

Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    auto* go = GameObject::Create(label, parent);
    // On an active object Awake and OnEnable run inside AddComponent, before the caller gets the
    // pointer back.
    return go->AddComponent<Recorder>();
}

class ObjectModel : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gLog.clear();
    }
    // Returns the log and empties it, so each check sees only what happened since the one before.
    std::vector<std::string> Take() {
        auto out = gLog;
        gLog.clear();
        return out;
    }
};
using Log = std::vector<std::string>;
}  // namespace

TEST_F(ObjectModel, HooksRunInLifecycleOrder) {
    Recorder* a = MakeRecorder("a");
    EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable"}));
    RunFrames(2);
    EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
    a->gameObject()->SetActive(false);
    RunFrames(1);
    a->gameObject()->SetActive(true);
    // Both hooks run inside SetActive, and the frame between the two calls adds nothing.
    EXPECT_EQ(Take(), (Log{"a:OnDisable", "a:OnEnable"}));
    Object::Destroy(a->gameObject());
    EXPECT_EQ(Take(), Log{});  // deferred
    RunFrames(1);
    // The frame that ends the object gives it no Update or LateUpdate any more.
    EXPECT_EQ(Take(), (Log{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectModel, ObjectCreatedDuringAFrameStartsOnTheNextOne) {
    Recorder* spawner = MakeRecorder("s");
    RunFrames(1);
    spawner->onUpdate = [](Recorder* self) {
        MakeRecorder("child");
        self->onUpdate = nullptr;
    };
    Take();
    RunFrames(1);
    // The child wakes inside the spawner's Update, but has not started and so gets no LateUpdate
    // in this frame.
    EXPECT_EQ(Take(), (Log{"s:Update", "child:Awake", "child:OnEnable", "s:LateUpdate"}));
    RunFrames(1);
    // The new Start runs ahead of the older object's Update: starts come before updates, whatever
    // the creation order.
    EXPECT_EQ(Take(), (Log{"child:Start", "s:Update", "child:Update", "s:LateUpdate", "child:LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectWaitsForAwakeAndGetsNoUpdate) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    Recorder* r = MakeRecorder("r", parent->transform());
    RunFrames(2);
    // A component under an inactive parent does not even get Awake. That hook is made up for once
    // the parent becomes active.
    EXPECT_EQ(Take(), Log{});
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
    r->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Take(), Log{"r:OnDisable"});
}

TEST_F(ObjectModel, RefReadsEmptyAfterDestroyAndAReusedSlotNeverRevivesIt) {
    auto* first = GameObject::Create("first");
    Ref<GameObject> old(first);
    // Read now, because the object is freed by the frame below.
    const uint32_t slot = first->slot();
    Object::Destroy(first);
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    RunFrames(1);  // freed: the slot is free for reuse

    GameObject* reuser = nullptr;
    // Makes no assumption that the freed slot is the next one handed out, and tries up to eight
    // new objects.
    for (int i = 0; i < 8 && !reuser; ++i) {
        auto* go = GameObject::Create("again");
        if (go->slot() == slot) reuser = go;
    }
    ASSERT_NE(reuser, nullptr) << "the freed slot was not reused";
    // The old reference and the new object now share a slot, so the slot number alone cannot
    // decide whether a reference is alive.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(reuser));
}

TEST_F(ObjectModel, DestroyingOwnObjectDuringUpdateIsSafeAndSkipsTheRestOfTheFrame) {
    Recorder* a = MakeRecorder("a");
    // Sits on the same object to show that a sibling component also loses the rest of the frame.
    auto* second = a->gameObject()->AddComponent<Recorder>();
    second->label = "a2";
    Recorder* b = MakeRecorder("b");
    RunFrames(1);
    Take();
    Ref<GameObject> ref(a->gameObject());
    a->onUpdate = [](Recorder* self) {
        Object::Destroy(self->gameObject());
        self->Note("after-destroy");  // still valid memory for the rest of this call
    };
    RunFrames(1);
    // a2 gets neither Update nor LateUpdate, while b carries on as usual. At the end each
    // component gets OnDisable and OnDestroy as a pair before the next one's turn.
    EXPECT_EQ(Take(), (Log{"a:Update", "a:after-destroy", "b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy",
                           "a2:OnDisable", "a2:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    (void)b;
}

TEST_F(ObjectModel, DestroyTakesChildrenAlongAndLeavesTheParentAtOnce) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    Recorder* leaf = MakeRecorder("leaf", mid->transform());
    Ref<Recorder> leafRef(leaf);
    Object::Destroy(mid);
    // Only the tree and the references change at once; the hooks of the leaf wait for the frame
    // below.
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), nullptr);
    RunFrames(1);
    // There is no Start, because the leaf was destroyed before its first frame.
    EXPECT_EQ(Take(), (Log{"leaf:Awake", "leaf:OnEnable", "leaf:OnDisable", "leaf:OnDestroy"}));
}

TEST_F(ObjectModel, DestroyImmediateRunsHooksAtOnce) {
    Recorder* a = MakeRecorder("a");
    Take();
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Take(), (Log{"a:OnDisable", "a:OnDestroy"}));
    RunFrames(1);
    // The following frame must not run the hooks a second time.
    EXPECT_EQ(Take(), Log{});
}

TEST_F(ObjectModel, OnDestroyThatDestroysAnotherObjectIsHandledInTheSameFrame) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    Ref<Recorder> bRef(b);
    // Holds a Ref and not a raw pointer, so that the lambda can tell whether b is still there when
    // it runs.
    a->onDestroy = [bRef](Recorder*) { Object::Destroy(bRef.Get() ? bRef->gameObject() : nullptr); };
    RunFrames(1);
    Take();
    Object::Destroy(a->gameObject());
    RunFrames(1);
    // b still gets its full frame, since the hooks of a run only after LateUpdate. Then b is
    // destroyed in the same round instead of a frame later.
    EXPECT_EQ(Take(), (Log{"b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_TRUE(AllGameObjects().empty());
}

TEST_F(ObjectModel, ExceptionInAHookIsLoggedWithTheObjectAndTheFrameGoesOn) {
    Recorder* bad = MakeRecorder("Racket");
    Recorder* good = MakeRecorder("good");
    bad->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    RunFrames(2);
    EXPECT_TRUE(Logged(LogLevel::Error, "Exception in Update of 'Racket'"));
    EXPECT_TRUE(Logged(LogLevel::Error, "boom"));
    auto log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "good:Update"), 2);
    // A throwing Update does not switch the component off: it still gets LateUpdate in both
    // frames.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Racket:LateUpdate"), 2);
    (void)good;
}

TEST_F(ObjectModel, WorldPositionFollowsParentScaleAndRotation) {
    auto* parent = GameObject::Create("p");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    parent->transform()->localEulerAngles = {0, 0, 90};
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->localPosition = {1, 0, 3};
    // Scale comes first, then rotation, then the offset: (1, 0, 3) becomes (2, 0, 3), turns by 90
    // degrees to (0, 2, 3) and moves to (10, 2, 3).
    const Vec3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(world.z, 3, 1e-5);

    // The same steps backwards: (10, 4, 0) less the offset is (0, 4, 0), turned back it is (4, 0,
    // 0), and halved by the scale it is (2, 0, 0).
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform()->localPosition.x, 2, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition.y, 0, 1e-5);

    // Re-parenting to the root keeps the world place.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->localPosition.x, 10, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition.y, 4, 1e-5);
    // The parent's scale of 2 moves into the child, so its size in the world does not change
    // either.
    EXPECT_NEAR(child->transform()->localScale.x, 2, 1e-5);
}

TEST_F(ObjectModel, FindByChildPathAndReparentingRules) {
    auto* court = GameObject::Create("Court");
    auto* bot = GameObject::Create("Bot", court->transform());
    auto* cat = GameObject::Create("catPos", bot->transform());
    cat->SetActive(false);
    EXPECT_EQ(court->transform()->Find("Bot/catPos"), cat->transform());  // inactive found too
    EXPECT_EQ(court->transform()->Find("Bot/none"), nullptr);
    EXPECT_EQ(court->transform()->Find(""), nullptr);

    // catPos is a grandchild of Court, so the check has to look at the whole chain of parents. The
    // refused call leaves Court at the root.
    court->transform()->SetParent(cat->transform());  // a cycle: refused
    EXPECT_EQ(court->transform()->parent(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "cannot go under its own child"));

    auto* second = GameObject::Create("second", court->transform());
    // Bot is already at index 0, and new children go to the end.
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(court->transform()->GetChild(0), second->transform());
}

TEST_F(ObjectModel, QueriesSeeOnlyLiveActiveObjectsInCreationOrder) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    Recorder* c = MakeRecorder("c");
    a->gameObject()->SetActive(false);
    GameObject* bObject = b->gameObject();
    // Destroys the component only, which is why its object can still be read at the end.
    Object::Destroy(b);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), c);
    // With true, inactive objects count too and a is the oldest. The destroyed b stays out either
    // way.
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(true), a);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, c}));
    RunFrames(1);
    EXPECT_EQ(bObject->components().size(), 0u);  // the component left, its object stays
}

TEST_F(ObjectModel, TransformRefEndsWithItsObject) {
    auto* go = GameObject::Create("t");
    Ref<Transform> t(go->transform());
    EXPECT_EQ(t.Get(), go->transform());
    Object::Destroy(go);
    EXPECT_FALSE(t);
}

TEST_F(ObjectModel, InstantiateLetsThePrefabSetFieldsBeforeAwake) {
    struct Skin : Component {
        int id = 0;
        // An impossible id, so an Awake that never ran differs from one that ran before the id was
        // set.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = id; }
    };
    const Prefab racket = [](Transform* parent) {
        auto* go = GameObject::Create("Racket", parent);
        // The id is set after AddComponent returns, when Awake would normally be over. Instantiate
        // therefore has to hold Awake back until the prefab function has finished.
        go->AddComponent<Skin>()->id = 7;
        GameObject::Create("Body", go->transform())->AddComponent<Skin>()->id = 8;
        return go;
    };
    auto* court = GameObject::Create("Court");
    GameObject* copy = GameObject::Instantiate(racket, court->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), court->transform());
    EXPECT_EQ(copy->GetComponent<Skin>()->seenInAwake, 7);
    // The delay covers the whole tree the prefab builds, not just its top object.
    EXPECT_EQ(copy->transform()->Find("Body")->gameObject()->GetComponent<Skin>()->seenInAwake, 8);
    EXPECT_NE(GameObject::Instantiate(racket), copy);  // each call makes a new one
}
