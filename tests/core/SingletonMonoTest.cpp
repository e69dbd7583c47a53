/*
 * Checks which copy of a singleton component survives and how the accessor finds it. Creating a
 * component on a root object registers it and moves it to the scene that outlives loads, and a
 * later duplicate is destroyed. When no live copy is registered, the accessor searches the scene
 * and returns null if it finds none.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonMono.h"
#include "platform/engine/ObjectQueries.h"
#include "support/EngineFixture.h"

namespace {
class Service : public SingletonMono<Service> {
public:
    int id = 0;
};

// Replaces the creation hook without calling the base.
class QuietService : public SingletonMono<QuietService> {
public:
    // With the base hook skipped, nothing registers this component or moves it out of its scene.
    void Awake() override {}
};

// A null parent makes a root object, which decides whether the service is kept across scene loads.
Service* MakeService(const std::string& name, int id, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<Service>();
    s->id = id;
    return s;
}

class Singletons : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Builds a new Service on each load, so a second load of Init produces the duplicate.
        SceneManager::RegisterScene("Init", [](Scene&) { MakeService("Service", 1); });
        SceneManager::RegisterScene("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
    }
};
}  // namespace

TEST_F(Singletons, DuplicateBroughtByASceneLoadIsDestroyedAndTheFirstStays) {
    SceneManager::LoadScene("Init");
    Service* first = Service::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());
    RunFrames(1);

    // Loading the boot scene again brings a second copy along.
    int seenBySceneLoad = -1;
    auto* probe = GameObject::Create("probe");
    // The subscription is tied to the probe, so the probe has to survive the load it observes.
    Object::DontDestroyOnLoad(probe);
    // Counts inactive copies too. The count starts at -1, so a handler that never ran would fail
    // the check as well.
    SceneManager::sceneLoaded.Subscribe(probe, [&](const Scene&, LoadSceneMode) {
        seenBySceneLoad = static_cast<int>(FindObjectsOfType<Service>(true).size());
    });
    SceneManager::LoadScene("Init");
    EXPECT_EQ(Service::instance(), first);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<Service>(true).size(), 1u);
    EXPECT_EQ(seenBySceneLoad, 1);  // gone before later handlers can reach it
    // A further frame lets pending destruction finish, proving that the survivor is the first
    // copy.
    RunFrames(1);
    EXPECT_EQ(FindObjectsOfType<Service>(true), std::vector<Service*>{first});

    // Menu creates no Service, so only the kept one can answer here.
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(Service::instance(), first);
}

TEST_F(Singletons, AccessorSearchesAgainOnceTheRegisteredOneIsGone) {
    EXPECT_EQ(Service::instance(), nullptr);  // never creates one
    auto* holder = GameObject::Create("holder");
    Service* nested = MakeService("nested", 2, holder->transform());
    EXPECT_EQ(Service::instance(), nested);
    EXPECT_NE(nested->gameObject()->scene(), SceneManager::DontDestroyOnLoadScene());  // not a root: not kept

    Object::Destroy(nested->gameObject());
    // Null already before the frame ends, although destruction is still pending.
    EXPECT_EQ(Service::instance(), nullptr);
    RunFrames(1);
    // A later copy (its Awake sees the registered one gone) is found.
    Service* later = MakeService("later", 3);
    EXPECT_EQ(Service::instance(), later);
}

TEST_F(Singletons, ServiceWithItsOwnCreationHookIsFoundBySearchButNotKept) {
    auto* go = GameObject::Create("quiet");
    auto* quiet = go->AddComponent<QuietService>();
    EXPECT_EQ(go->scene(), &SceneManager::GetActiveScene());
    EXPECT_EQ(QuietService::instance(), quiet);
    SceneManager::LoadScene("Menu");
    // The component went away with its scene, and the accessor returns null instead of a stale
    // pointer.
    EXPECT_EQ(QuietService::instance(), nullptr);
}

// The local type gives this test its own singleton, and the value written through one accessor is
// read back through the other.
TEST(PlainSingleton, MadeOnFirstUseAndKept) {
    struct Counter {
        int n = 0;
    };
    Singleton<Counter>::instance()->n = 5;
    EXPECT_EQ(Singleton<Counter>::Instance()->n, 5);
}
