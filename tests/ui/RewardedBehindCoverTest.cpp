// A screen's rewarded video behind the boot service's cover: the cover is up while the video
// loads and plays, and already down when the screen hears the outcome, whether the video paid,
// was cut short, or there was no ad service at all.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "boot/GameService.h"
#include "ui/common/RewardedBehindCover.h"

namespace {

class RewardedBehindCoverTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        boot = GameObject::Create("GameService")->AddComponent<GameService>();
        boot->SetEnabled(false);  // the cover only, no boot sequence
        cover = GameObject::Create("AdsLoading");
        cover->SetActive(false);
        boot->AdsLoadingGo = Ref<GameObject>(cover);
    }
    // Asks for the video and records each outcome with whether the cover was still up then.
    void Ask() {
        ShowRewardedBehindCover("shop", [this](bool rewarded, const std::string& error) {
            heard.push_back({rewarded, error, cover->activeSelf()});
        });
    }
    struct Heard {
        bool rewarded;
        std::string error;
        bool coverUp;
    };
    GameService* boot = nullptr;
    GameObject* cover = nullptr;
    std::vector<Heard> heard;
};

TEST_F(RewardedBehindCoverTest, TheCoverIsUpForTheVideoAndDownBeforeTheOutcome) {
    InitAds();
    Ask();
    EXPECT_TRUE(cover->activeSelf());
    RunSeconds(HouseAdPanel::kRewardedWatch + 0.5);  // watched to the end
    CloseHouseAd();
    RunFrames(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].rewarded);
    EXPECT_FALSE(heard[0].coverUp);

    Ask();
    RunSeconds(1);
    CloseHouseAd();  // before the reward
    RunFrames(3);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].rewarded);
    EXPECT_FALSE(heard[1].coverUp);
}

TEST_F(RewardedBehindCoverTest, WithoutAnAdServiceTheCoverComesDownAtOnce) {
    Object::DestroyImmediate(ads->gameObject());
    Ask();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].rewarded);
    EXPECT_EQ(heard[0].error, "NoAds");
    EXPECT_FALSE(heard[0].coverUp);
    EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
