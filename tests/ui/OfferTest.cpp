/*
 * Checks what claiming an offered item does to the profile, the save count, the message bus and
 * the analytics. Each test opens the popup with Show, waits 0.3 seconds for it to open, clicks
 * unlock and waits again before reading the results. Messages are gathered in a file-level list by
 * a subscribed function, while analytics events are drained from the recorder, so SetUp empties
 * both before a test begins.
 */
#include <gtest/gtest.h>

#include "OfferFixture.h"

namespace {

// Lives outside the fixture because the bus handler is a plain function with no access to a test
// object. It therefore outlasts a test and has to be cleared in SetUp.
std::vector<int> delivered;
void Record(const Message& m) { delivered.push_back(m.messageType); }

class Offer : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // A frame runs before the lists are emptied, so that whatever start-up sends is not
        // counted as the result of a claim.
        RunFrames(1);
        delivered.clear();
        auto* bus = MessageBus::instance();
        bus->Subscribe(MessageBusType::UpdateBallSelected, MessageHandler(&Record));
        bus->Subscribe(MessageBusType::UpdateBacketSelected, MessageHandler(&Record));
        // The result is dropped on purpose: the call moves the recorder past everything logged so
        // far, and the next TakeNew returns just what the test causes.
        AnalyticsRecorder::TakeNew();
    }

    std::vector<std::string> UnlockEvents() {
        std::vector<std::string> out;
        // Reading consumes the events, so a second call after the same claim would return an empty
        // list. Order is kept, and the test compares it.
        for (const auto& e : AnalyticsRecorder::TakeNew())
            if (e.sink == "analytics" && e.name.starts_with("unlock_")) out.push_back(e.name);
        return out;
    }
};

// One claim and its expected traces. Both vectors are compared whole, so an extra, missing or
// reordered entry fails the case.
struct GrantCase {
    const char* name;
    const char* type;
    const char* id;
    bool withAds;
    const char* title;
    const char* sprite;
    const char* itemName;  // under the picture
    std::vector<std::string> events;
    std::vector<int> messages;
};

class OfferGrant : public Offer, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(OfferGrant, ClaimSelectsUnlocksSavesAndTells) {
    const GrantCase& c = GetParam();
    UICheat::IsEnableAds(false);  // a requested video counts as watched at once
    int closed = 0;
    offer->Show(c.type, c.id, c.withAds, [&] { ++closed; });
    EXPECT_EQ(offer->TitleText->text, c.title);
    EXPECT_EQ(offer->ItemImage->sprite, c.sprite);
    EXPECT_EQ(offer->NameText->text, c.itemName);
    EXPECT_EQ(offer->UnlockText->text, "CLAIM");
    EXPECT_EQ(offer->AdsIcon->activeSelf(), c.withAds);
    RunSeconds(0.3);

    // The baseline is taken after the popup has opened, so saves made by opening do not count. Two
    // clicks must add exactly one save.
    const int savesBefore = SaveCount();
    offer->OnUnlockClicked();
    offer->OnUnlockClicked();  // a second tap while closing does nothing
    RunSeconds(0.3);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(SaveCount(), savesBefore + 1);

    const UserData& user = *profile->UserData();
    const std::string type = c.type;
    if (type == "ball") {
        EXPECT_EQ(user.BallSelected, c.id);
        EXPECT_EQ(user.BallsUnlocked, std::vector<std::string>{c.id});
    } else if (type == "racket") {
        EXPECT_EQ(user.CracketSelected, c.id);
        EXPECT_EQ(user.CracketsUnlocked, std::vector<std::string>{c.id});
    } else {
        // An opponent is merely selected: the unlocked list stays empty, and its row expects
        // neither unlock events nor one of the two subscribed messages.
        EXPECT_EQ(user.GameSelected, c.id);
        EXPECT_TRUE(user.OpponentUnlocked.empty());
    }
    EXPECT_EQ(UnlockEvents(), c.events);
    EXPECT_EQ(delivered, c.messages);
}

// The same ball appears free and for a video: the free claim logs no unlock event, the video claim
// logs the unlock and then the offer. Event names are compared literally, spelling included.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferGrant,
    ::testing::Values(
        GrantCase{"FreeBall", "ball", "b1", false, "UNLOCK A NEW BALL", "ball_fire", "Fireball", {},
                  {MessageBusType::UpdateBallSelected}},
        GrantCase{"BallForAVideo", "ball", "b1", true, "UNLOCK A NEW BALL", "ball_fire", "Fireball",
                  {"unlock_ball_b1", "unlock_ball_offer_b1"}, {MessageBusType::UpdateBallSelected}},
        GrantCase{"RacketForAVideo", "racket", "r1", true, "UNLOCK A NEW RACKET", "racket_red", "Red Rocket",
                  {"unlock_backet_r1", "unlock_backet_offer_r1"}, {MessageBusType::UpdateBacketSelected}},
        GrantCase{"OpponentForAVideo", "opponent", "o4", true, "UNLOCK A NEW OPPONENT", "avatar_calico", "Nacho", {}, {}}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST_F(Offer, AnUnwatchedVideoClosesWithoutTheItem) {
    // Without a network the requested video cannot be watched. The close callback must still run
    // once, with b0 kept and nothing unlocked.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    int closed = 0;
    offer->Show("ball", "b1", true, [&] { ++closed; });
    RunSeconds(0.3);
    offer->OnUnlockClicked();
    RunSeconds(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_TRUE(profile->UserData()->BallsUnlocked.empty());
    EXPECT_EQ(profile->UserData()->BallSelected, "b0");
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(CoverShown()) << "the cover came down";
}

TEST_F(Offer, AnUnknownTypeOnlyOffersToClose) {
    // The type is none of the three the popup grants, and the callback is null. The click must
    // therefore close the popup without changing the selection or needing a callback.
    offer->Show("gamemode", "x", false, nullptr);
    EXPECT_EQ(offer->TitleText->text, "UNLOCK A NEW BALL") << "the scene's title stays";
    RunSeconds(0.3);
    offer->OnUnlockClicked();
    RunSeconds(0.3);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_EQ(profile->UserData()->BallSelected, "b0");
}

}  // namespace
