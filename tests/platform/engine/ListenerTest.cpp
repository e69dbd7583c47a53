#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/UIEvent.h"
#include "support/EngineFixture.h"

namespace {
class Listeners : public EngineFixture {};

// A widget-like component whose listener list goes with it.
class Clicker : public Component {
public:
    UIEvent<int> onClick;
};
}  // namespace

// Widget listener lists and engine events follow one rule: a listener removed by an earlier one
// during the same call is not called.
TEST_F(Listeners, ListenerRemovedByAnEarlierOneInTheSameCallIsSkipped) {
    struct Case {
        const char* name;
        std::function<void(UIEvent<int>&, GameObject* later)> remove;
        int left;  // listeners after the call
    };
    const std::vector<Case> cases = {
        {"all listeners removed", [](UIEvent<int>& e, GameObject*) { e.RemoveAllListeners(); }, 0},
        {"the owner's listeners removed", [](UIEvent<int>& e, GameObject* later) { e.RemoveListener(later); }, 1},
        {"the owner destroyed", [](UIEvent<int>&, GameObject* later) { Object::Destroy(later); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIEvent<int> event;
        auto* first = GameObject::Create("first");
        auto* later = GameObject::Create("later");
        std::vector<std::string> calls;
        event.AddListener(first, [&](int) {
            calls.push_back("first");
            c.remove(event, later);
        });
        event.AddListener(later, [&](int) { calls.push_back("later"); });
        event.Invoke(1);
        EXPECT_EQ(calls, std::vector<std::string>{"first"});
        EXPECT_EQ(event.listenerCount(), c.left);
        Object::DestroyImmediate(first);
        if (Object* alive = Ref<GameObject>(later).Get()) Object::DestroyImmediate(alive);
    }
}

// A listener may destroy the widget whose list is being called: the rest of the call still runs
// and nothing touches the freed list.
TEST_F(Listeners, ListenerMayDestroyTheWidgetItIsCalledFrom) {
    auto* go = GameObject::Create("button");
    auto* clicker = go->AddComponent<Clicker>();
    int after = 0;
    clicker->onClick.AddListener([go](int) { Object::DestroyImmediate(go); });
    clicker->onClick.AddListener([&after](int v) { after = v; });
    clicker->onClick.Invoke(7);
    EXPECT_EQ(after, 7);
}

// The completions of a request: each is called once, then the list is empty; one added during
// the call (a new request made from a completion) waits for the next round.
TEST_F(Listeners, InvokeOnceEndsEveryCalledSubscription) {
    Event<bool> done;
    auto* screen = GameObject::Create("screen");
    auto* gone = GameObject::Create("gone");
    std::vector<std::string> calls;
    done.Subscribe(nullptr, [&](bool ok) {
        calls.push_back(ok ? "first ok" : "first failed");
        done.Subscribe(screen, [&](bool) { calls.push_back("next round"); });
    });
    done.Subscribe(gone, [&](bool) { calls.push_back("gone"); });
    done.Subscribe(screen, [&](bool) { calls.push_back("screen"); });
    Object::DestroyImmediate(gone);
    done.InvokeOnce(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first ok", "screen"}));
    EXPECT_EQ(done.subscriberCount(), 1);
    done.InvokeOnce(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first ok", "screen", "next round"}));
    EXPECT_EQ(done.subscriberCount(), 0);
}
