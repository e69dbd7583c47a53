/*
 * Checks how active scene objects are looked up by a partial path and listed in hierarchy order.
 * The fixture registers and loads one scene before each test, so both tests start from the same
 * tree, in which two button names occur twice. A lookup gives an object, or null and an error
 * text. ObjectPath turns a found object back into its full path, so results are compared as
 * readable strings instead of pointers.
 */
#include "platform/engine/ObjectPath.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

namespace {
class ObjectPathTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // UIEndGame/Panel/PlayButton, MainMenu/PlayButton, MainMenu/Hidden(inactive)/CloseButton,
        // UIShop/Content/CloseButton
        SceneManager::RegisterScene("Menus", [](Scene&) {
            // The order of creation matters: the ambiguity message and the hierarchy listing both
            // expect UIEndGame ahead of MainMenu.
            auto* end = GameObject::Create("UIEndGame");
            auto* panel = GameObject::Create("Panel", end->transform());
            GameObject::Create("PlayButton", panel->transform());
            auto* menu = GameObject::Create("MainMenu");
            GameObject::Create("PlayButton", menu->transform());
            auto* hidden = GameObject::Create("Hidden", menu->transform());
            GameObject::Create("CloseButton", hidden->transform());
            // Only the parent is switched off. Its CloseButton drops out of lookups through it,
            // which leaves the one under UIShop as the single match.
            hidden->SetActive(false);
            auto* shop = GameObject::Create("UIShop");
            auto* content = GameObject::Create("Content", shop->transform());
            GameObject::Create("CloseButton", content->transform());
        });
        SceneManager::LoadScene("Menus");
    }
};
}  // namespace

TEST_F(ObjectPathTest, NamesResolveAlongThePath) {
    struct Case {
        const char* name;
        const char* path;   // the one match, or nullptr
        const char* error;  // part of the error otherwise
    };
    // A path may leave out levels in between, but its last name must be the object's own:
    // UIEndGame/PlayButton skips Panel, while UIEndGame alone gives the root and none of its
    // descendants.
    const Case cases[] = {
        {"UIEndGame/PlayButton", "UIEndGame/Panel/PlayButton", nullptr},
        {"UIEndGame/Panel/PlayButton", "UIEndGame/Panel/PlayButton", nullptr},
        {"MainMenu/PlayButton", "MainMenu/PlayButton", nullptr},
        {"CloseButton", "UIShop/Content/CloseButton", nullptr},  // the other one is inactive
        {"Panel", "UIEndGame/Panel", nullptr},
        {"PlayButton", nullptr, "ambiguous PlayButton: UIEndGame/Panel/PlayButton, MainMenu/PlayButton"},
        {"Panel/UIEndGame/PlayButton", nullptr, "no active object named"},  // wrong order
        {"MainMenu/Hidden/CloseButton", nullptr, "no active object named"},
        {"UIEndGame", "UIEndGame", nullptr},
        {"Play", nullptr, "no active object named Play"},  // whole names only
        {"UIEndGame/", nullptr, "no active object"},
        {"", nullptr, "no active object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        GameObject* found = FindActiveObjectByName(c.name, &error);
        if (c.path) {
            ASSERT_NE(found, nullptr) << error;
            EXPECT_EQ(ObjectPath(found), c.path);
        } else {
            EXPECT_EQ(found, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(ObjectPathTest, HierarchyOrderSkipsInactiveSubtreesAndDestroyedObjects) {
    std::string error;
    // No frame runs between this call and the listing, so the destroyed root and everything below
    // it must be gone from the result at once.
    Object::Destroy(FindActiveObjectByName("UIShop", &error));
    std::vector<std::string> paths;
    for (GameObject* go : ActiveObjectsInHierarchyOrder()) paths.push_back(ObjectPath(go));
    EXPECT_EQ(paths, (std::vector<std::string>{"UIEndGame", "UIEndGame/Panel", "UIEndGame/Panel/PlayButton",
                                               "MainMenu", "MainMenu/PlayButton"}));
}
