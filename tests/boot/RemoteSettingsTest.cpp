// The remote settings in force, as every reader below the boot service reaches them: the boot
// service's own record while it lives (never a copy), the built-in defaults without one.
#include <gtest/gtest.h>

#include "boot/GameService.h"
#include "data/RemoteSettings.h"
#include "support/EngineFixture.h"

namespace {

class RemoteSettingsTest : public EngineFixture {
protected:
    static FirebaseConfig Reviewing() {
        FirebaseConfig config;
        config.IsReviewing = true;
        config.inter_ad_show_level = 42;
        return config;
    }
    static GameService* NewService(const char* name) {
        return GameObject::Create(name)->AddComponent<GameService>();
    }
};

TEST_F(RemoteSettingsTest, ReadsTheBootRecordWhileItLivesAndTheDefaultsAround) {
    const FirebaseConfig defaults;
    EXPECT_EQ(RemoteSettings::InForce().inter_ad_show_level, defaults.inter_ad_show_level);

    GameService* service = NewService("GameService");
    RunFrames(1);  // the boot starts from the defaults
    service->SetFirebaseRemoteConfig(Reviewing());
    EXPECT_EQ(&RemoteSettings::InForce(), &service->FirebaseRemoteConfig());
    EXPECT_TRUE(RemoteSettings::InForce().IsReviewing);

    // A later copy destroys itself; the record in force stays the first service's.
    NewService("GameServiceCopy");
    RunFrames(1);
    EXPECT_TRUE(RemoteSettings::InForce().IsReviewing);

    Object::DestroyImmediate(service->gameObject());
    EXPECT_FALSE(RemoteSettings::InForce().IsReviewing);
    EXPECT_EQ(RemoteSettings::InForce().inter_ad_show_level, defaults.inter_ad_show_level);
}

}  // namespace
