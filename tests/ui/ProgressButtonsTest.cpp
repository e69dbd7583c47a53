// The settings drop-down's progress buttons: there only where the build offers a way to save and
// pick a file (the page), and each hands the press to it.
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/engine/ObjectPath.h"
#include "profile/ProgressFile.h"

namespace {
class ProgressButtonsTest : public MainMenuFixture {
protected:
    void TearDown() override {
        progressfile::Transfer::Get() = {};
        MainMenuFixture::TearDown();
    }
};

TEST_F(ProgressButtonsTest, TheDropDownOffersTheFileWhereTheBuildCanSaveOne) {
    int exports = 0, imports = 0;
    progressfile::Transfer::Get() = {[&] { ++exports; }, [&] { ++imports; }};
    Launch();
    menu->SettingToogle->SetIsOn(true);
    std::string error;
    GameObject* exportButton = FindActiveObjectByName("SettingPanel/ExportProgressButton", &error);
    GameObject* importButton = FindActiveObjectByName("SettingPanel/ImportProgressButton", &error);
    ASSERT_TRUE(exportButton && importButton) << error;
    exportButton->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(imports, 0);
    importButton->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(imports, 1);
    menu->SettingToogle->SetIsOn(false);
    EXPECT_TRUE(FindActiveObjectsByName("ExportProgressButton").empty()) << "they close with the drop-down";
}

TEST_F(ProgressButtonsTest, WithoutAWayToSaveAFileTheDropDownStaysAsItWas) {
    Launch();
    menu->SettingToogle->SetIsOn(true);
    EXPECT_TRUE(FindActiveObjectsByName("ProgressCard").empty());
}
}  // namespace
