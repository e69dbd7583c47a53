// The records every screen reads through one null-safe accessor each: the catalogue, the ranking
// rules and the profile. A missing service, or one that holds nothing yet, reads as nothing (the
// rules: as the built-in defaults), never as a dangling record.
#include <gtest/gtest.h>

#include "data/GameConfigManager.h"
#include "profile/UserDataService.h"
#include "support/EngineFixture.h"

namespace {

class CurrentRecords : public EngineFixture {};

TEST_F(CurrentRecords, TheCatalogueAndRulesAreTheServicesOwnOrNothing) {
    const GameUserDataConfig defaults;
    EXPECT_EQ(GameConfigManager::CurrentShop(), nullptr);
    EXPECT_EQ(GameConfigManager::CurrentRules().LoseTheSameStar, defaults.LoseTheSameStar);

    // Awake loads the shipped catalogue when the scene set none.
    auto* config = GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    ASSERT_NE(config->ShopData, nullptr);
    EXPECT_EQ(GameConfigManager::CurrentShop(), config->ShopData.get());
    auto rules = std::make_shared<GameDataConfig>();
    rules->GameUserData.LoseTheSameStar = -9;
    config->GameData = rules;
    EXPECT_EQ(GameConfigManager::CurrentRules().LoseTheSameStar, -9);

    config->ShopData.reset();
    config->GameData.reset();
    EXPECT_EQ(GameConfigManager::CurrentShop(), nullptr);
    EXPECT_EQ(GameConfigManager::CurrentRules().LoseTheSameStar, defaults.LoseTheSameStar);

    Object::DestroyImmediate(config->gameObject());
    EXPECT_EQ(GameConfigManager::CurrentShop(), nullptr);
}

TEST_F(CurrentRecords, TheProfileIsThereOnlyOnceItsServiceHasLoadedIt) {
    EXPECT_EQ(UserDataService::Current(), nullptr);
    auto* service = GameObject::Create("UserDataService")->AddComponent<UserDataService>();
    EXPECT_EQ(UserDataService::Current(), nullptr);  // not loaded yet
    service->StartCoroutine(service->Init());
    ASSERT_NE(service->UserData(), nullptr);
    EXPECT_EQ(UserDataService::Current(), service->UserData());
    Object::DestroyImmediate(service->gameObject());
    EXPECT_EQ(UserDataService::Current(), nullptr);
}

}  // namespace
