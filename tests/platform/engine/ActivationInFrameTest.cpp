// The frame loop skips components of inactive objects without looking at them, so what a hook
// switches on or off during a pass must still take effect at once: an object activated by a
// component later in the pass runs in the next pass (earlier in the list) or this one (later).
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {
std::vector<std::string> gCalls;

class Recorder : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        gCalls.push_back(gameObject()->name + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { gCalls.push_back(gameObject()->name + ".LateUpdate"); }
};

class ActivationInFrameTest : public EngineFixture {
protected:
    Recorder* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }
    std::vector<std::string> Frame() {
        gCalls.clear();
        RunFrames(1);
        return gCalls;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(ActivationInFrameTest, SwitchedDuringAPassTakesEffectAtOnce) {
    Recorder* early = Make("early");
    Recorder* switcher = Make("switcher");
    Recorder* late = Make("late");
    RunFrames(2);  // all started
    early->gameObject()->SetActive(false);
    late->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"switcher.Update", "switcher.LateUpdate"}));

    switcher->onUpdate = [&] {
        early->gameObject()->SetActive(true);  // passed already: from LateUpdate on
        late->gameObject()->SetActive(true);   // still ahead: this very Update
        switcher->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"switcher.Update", "late.Update", "early.LateUpdate", "switcher.LateUpdate",
                              "late.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"early.Update", "switcher.Update", "late.Update", "early.LateUpdate",
                              "switcher.LateUpdate", "late.LateUpdate"}));

    switcher->onUpdate = [&] { late->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Calls{"early.Update", "switcher.Update", "early.LateUpdate", "switcher.LateUpdate"}));
}

TEST_F(ActivationInFrameTest, ParentsDecideForTheirChildren) {
    auto* parent = GameObject::Create("parent");
    auto* other = GameObject::Create("other");
    Recorder* child = Make("child", parent->transform());
    RunFrames(2);
    struct Step {
        std::function<void()> change;
        bool runs;
    };
    const Step steps[] = {
        {[&] { parent->SetActive(false); }, false},
        {[&] { child->transform()->SetParent(other->transform()); }, true},
        {[&] { other->SetActive(false); }, false},
        {[&] { child->transform()->SetParent(nullptr); }, true},
        {[&] { child->transform()->SetParent(parent->transform()); }, false},
        {[&] { parent->SetActive(true); }, true},
        {[&] { Object::Destroy(parent); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        EXPECT_EQ(Frame().size(), steps[i].runs ? 2u : 0u);
    }
}

}  // namespace
