/*
 * Checks where posted work and application state changes land relative to a component's Update, by
 * having a Recorder append its callbacks to a list owned by the test.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"
#include "support/EngineFixture.h"

namespace {
class Recorder : public Component {
public:
    // Must be set before the first frame, since the callbacks use it unchecked.
    std::vector<std::string>* seen = nullptr;
    void Update() override { seen->push_back("update"); }
    void OnApplicationPause(bool p) override { seen->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen->push_back(f ? "focus" : "blur"); }
};
using ServicesInFrame = EngineFixture;
}  // namespace

TEST_F(ServicesInFrame, PostedWorkRunsBeforeUpdateOfTheNextFrame) {
    std::vector<std::string> seen;
    GameObject::Create("Recorder")->AddComponent<Recorder>()->seen = &seen;
    RunFrames(1);
    MainThread::Post([&] { seen.push_back("posted"); });
    EXPECT_EQ(seen, std::vector<std::string>{"update"});  // nothing runs inside Post
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "posted", "update"}));
}

TEST_F(ServicesInFrame, BackgroundAndForegroundReachComponents) {
    std::vector<std::string> seen;
    GameObject::Create("Recorder")->AddComponent<Recorder>()->seen = &seen;
    Application::SendToBackground();
    Application::BringToForeground();
    // No frame runs here, so the callbacks come from the two calls themselves, and the return
    // order mirrors the way out.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}
