/*
 * Checks that the save notice follows the outcome of PlayerPrefs::Save. A backend with a switch
 * refuses the write, the notice's box appears on the next frame, and it goes again on the frame
 * after a save succeeds. In between, the notice has to let touches through and live on after a
 * scene change.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/savenotice/UISaveNotice.h"
#include "ui/savenotice/UISaveNoticeBuilder.h"

namespace {
// A disk that refuses writes until told otherwise.
struct RefusingBackend : PlayerPrefsBackend {
    // Points to the test's own flag, because the backend is handed over to PlayerPrefs and the
    // test still has to change its answer afterwards.
    bool* refuse;
    explicit RefusingBackend(bool* r) : refuse(r) {}
    std::map<std::string, PrefValue> LoadAll() override { return {}; }
    // Drops the changes and just reports whether they were taken.
    bool Apply(bool, const std::vector<PrefChange>&) override { return !*refuse; }
};

using SaveNoticeTest = EngineFixture;
}  // namespace

TEST_F(SaveNoticeTest, ShowsWhileSavesAreRefusedWithoutTakingATouch) {
    bool refuse = true;
    PlayerPrefs::UseBackend(std::make_unique<RefusingBackend>(&refuse));
    UISaveNotice* notice = BuildSaveNotice();
    EXPECT_EQ(BuildSaveNotice(), notice) << "a second boot scene brought a second notice";
    GameObject* box = notice->NoticeGo.Get();
    ASSERT_TRUE(box);

    // A button under it, as a screen's top row would be.
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<Canvas>();
    GameObject* under = GameObject::Create("UnderButton", screen->transform());
    // Fills the whole canvas, so any point the notice covers has this button beneath it.
    RectTransform::Ensure(under)->Stretch();
    under->AddComponent<Image>();
    under->AddComponent<Button>();

    RunFrames(1);
    EXPECT_FALSE(box->activeSelf());

    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    RunFrames(1);
    EXPECT_TRUE(box->activeInHierarchy());
    // The point is x 540, y 1890, close to the top edge.
    EXPECT_EQ(EventSystem::RaycastTop({540, 1920 - 30}), under) << "the notice caught a touch";

    // It outlives a scene load.
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    RunFrames(2);
    ASSERT_TRUE(notice->NoticeGo.Get());

    refuse = false;
    EXPECT_TRUE(PlayerPrefs::Save());
    RunFrames(1);
    EXPECT_FALSE(box->activeSelf());
}
