// The root canvases of the whole game stack in one order, whatever order they were built in: a
// second boot scene builds its services after the canvases the first one kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/sdk/ads/AdStandIn.h"
#include "platform/sdk/ads/DirectAdSdk.h"
#include "platform/sdk/ads/HouseAdBanner.h"
#include "platform/sdk/ads/HouseAdPanel.h"
#include "platform/sdk/ads/MediationSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayers.h"
#include "scenes/AdsServices.h"
#include "support/AdSteps.h"
#include "support/EngineFixture.h"
#include "ui/loading/UILoadingBuilder.h"
#include "ui/savenotice/UISaveNoticeBuilder.h"

namespace {
class CanvasLayersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdSteps::ResetAdSdks();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AdSteps::ResetAdSdks();
    }

    static std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Canvas* c : Canvas::RootsInDrawOrder()) names.push_back(c->gameObject()->name);
        return names;
    }
};
}  // namespace

TEST_F(CanvasLayersTest, EveryCanvasHasItsPlaceWhateverWasBuiltFirst) {
    // Top first: a tie in order would leave the one built later on top.
    BuildSaveNotice();
    GameObject* ads = CreateAdsServices();
    ads->transform()->Find("GoogleAdsDebugCanvas")->gameObject()->SetActive(true);
    HouseAdOptions interstitial;
    interstitial.kind = HouseAdKind::Interstitial;
    ASSERT_TRUE(HouseAdPanel::Open(std::move(interstitial)));
    HouseAdBanner::Create("Banner", {320, 50})->SetVisible(true);
    BuildLoadingScreen();
    GameObject::Create("Canvas")->AddComponent<Canvas>()->sortingOrder = CanvasLayer::kScreens;
    RunFrames(1);

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Canvas", "UILoading", "BannerCanvas", "HouseAd",
                                                     "GoogleAdsDebugCanvas", "UISaveNotice"}));
}
