/*
 * Checks that loading by name swaps, adds or refuses scenes, and that event subscriptions follow
 * the lifetime of their owners. The fixture registers two builder functions; a builder runs when
 * its scene is loaded and creates one Panel, whose callbacks append to the shared gSeen list, so
 * the tests read the order of waking, starting and destruction from that list. Frames advance
 * through RunFrames, which is why a Panel can be awake but not yet started when a test looks. The
 * last test uses an Event of its own and loads no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ObjectQueries.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

namespace {
// Global to the file, so SetUp has to empty it; entries left by an earlier test would break the
// exact list comparisons.
std::vector<std::string> gSeen;

// Awake reports the field value the builder set after AddComponent.
class Panel : public Component {
public:
    int value = 0;
    void Awake() override { gSeen.push_back(gameObject()->name + " awake " + std::to_string(value)); }
    void Start() override { gSeen.push_back(gameObject()->name + " start"); }
    void OnDestroy() override { gSeen.push_back(gameObject()->name + " destroyed"); }
};

// The value is set after AddComponent has returned, so "awake 1" in the list shows that a loaded
// object's Awake waits until the builder has filled in its fields.
void AddPanel(const std::string& name, int value) {
    GameObject::Create(name)->AddComponent<Panel>()->value = value;
}

class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gSeen.clear();
        SceneManager::RegisterScene("Init", [](Scene&) { AddPanel("boot", 1); });
        SceneManager::RegisterScene("GamePlay", [](Scene&) { AddPanel("court", 2); });
    }
};
}  // namespace

TEST_F(Scenes, SingleLoadReplacesTheSceneButKeepsMarkedObjects) {
    std::vector<std::string> loaded;
    // A Single load destroys the objects of the old scene, and a destroyed owner loses its
    // subscription, so the listener must be marked to hear both loads.
    auto* listener = GameObject::Create("listener");
    SceneManager::sceneLoaded.Subscribe(listener, [&](const Scene& s, LoadSceneMode mode) {
        loaded.push_back(s.name + (mode == LoadSceneMode::Single ? "/single" : "/additive"));
    });
    Object::DontDestroyOnLoad(listener);

    ASSERT_TRUE(SceneManager::LoadScene("Init"));
    auto* kept = GameObject::Create("service");
    Object::DontDestroyOnLoad(kept);
    auto* child = GameObject::Create("child", kept->transform());
    Object::DontDestroyOnLoad(child);  // not a root: warned, nothing else
    EXPECT_TRUE(Logged(LogLevel::Warning, "only works for root objects"));
    RunFrames(1);

    ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    // One frame ran after the first load and none after the second, so boot has started while
    // court is only awake. Boot is destroyed before court wakes.
    EXPECT_EQ(gSeen, (std::vector<std::string>{"boot awake 1", "boot start", "boot destroyed", "court awake 2"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Init/single", "GamePlay/single"}));
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->scene(), SceneManager::DontDestroyOnLoadScene());
    // The child's own call was refused, yet it lives in the persistent scene because its parent
    // does.
    EXPECT_EQ(child->scene(), SceneManager::DontDestroyOnLoadScene());
    // The persistent scene is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name, "court");
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrame) {
    auto op = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(FindFirstObjectOfType<Panel>(), nullptr);
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
    // Loaded at the frame start, so the new objects already started in that frame.
    EXPECT_EQ(gSeen, (std::vector<std::string>{"court awake 2", "court start"}));
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("Init");
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Scene 'Nope' is not registered"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Init");
    EXPECT_NE(FindFirstObjectOfType<Panel>(), nullptr);
}

TEST_F(Scenes, LoadAskedForDuringALoadRunsAfterIt) {
    // The gameplay scene sends the player to boot when the boot service is missing.
    SceneManager::RegisterScene("Bounce", [](Scene&) { SceneManager::LoadScene("Init"); });
    std::vector<std::string> loaded;
    auto* listener = GameObject::Create("listener");
    Object::DontDestroyOnLoad(listener);
    SceneManager::sceneLoaded.Subscribe(listener, [&](const Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
    SceneManager::LoadScene("Bounce");
    // The inner load is held back: Bounce finishes and is announced first, then Init replaces it,
    // all before the outer LoadScene returns.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Bounce", "Init"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Init");
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Init");
    SceneManager::LoadScene("GamePlay", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Init");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(FindObjectsOfType<Panel>().size(), 2u);
}

TEST_F(Scenes, SubscriptionEndsWithItsOwnerAndHandlersMayChangeTheListMidRaise) {
    int calls = 0;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    Event<int> event;
    Subscription late;
    event.Subscribe(a, [&](int) {
        ++calls;
        Object::Destroy(b);  // b's handler is not called after this
        // The connected check keeps the second raise from connecting again.
        if (!late.connected()) late = event.Connect([&](int) { calls += 100; });  // first called next raise
    });
    event.Subscribe(b, [&](int) { calls += 10; });
    event.Invoke(1);
    EXPECT_EQ(calls, 1);
    event.Invoke(2);
    // The second raise adds 1 from a and 100 from the late handler, giving 102; b would have added
    // another 10.
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(event.subscriberCount(), 2);
    late.Reset();
    Object::Destroy(a);
    event.Invoke(3);
    EXPECT_EQ(calls, 102);
    EXPECT_EQ(event.subscriberCount(), 0);
}
