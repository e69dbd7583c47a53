#pragma once
// The ball and racket shop: one popup, two pages built the same way. Each page lists every
// catalogue item of its kind as a row (made on the page's first opening, reused after), marks the
// equipped one, lets the player highlight a row and offers one action for it: equip it when
// owned, or earn it with a rewarded video. An item whose unlock level is not reached yet can be
// earned at once through the unlock-now button (a rewarded video that also passes its
// progression entry). Equipping saves the profile and tells the bus.
#include <map>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/shop/BallShopItem.h"
#include "ui/shop/CracketShopItem.h"
#include "ui/common/UIPopup.h"

class UIShop : public UIPopup {
public:
    // Ball page, wired in the scene.
    Ref<GameObject> BallGroup;
    Ref<Transform> BallContent;
    Prefab BallShopItemPrefab;
    Ref<GameObject> BallAdsIcon;
    Ref<Text> BallLevelUnlockText;
    Ref<Button> BallUnlock;  // its child "TextOK" holds the label
    Ref<Button> BallUnlockNow;
    Ref<Text> BallNameText;  // the highlighted item's name

    // Racket page.
    Ref<GameObject> CracketGroup;
    Ref<Transform> CracketContent;
    Prefab CracketShopItemPrefab;
    Ref<GameObject> CracketAdsIcon;
    Ref<Text> RacketLevelUnlockText;
    Ref<Button> RacketUnlock;
    Ref<Button> RacketUnlockNow;
    Ref<Text> RacketNameText;

    void ShowBallShop();
    void ShowCracketShop();
    void OnBallShopItemSelected(BallShopItem* row);
    void OnCracketShopItemSelected(CracketShopItem* row);
    void OnBallOKClicked();
    void OnCracketOKClicked();
    void OnCloseClicked();

    // Rows by item id, and the highlighted ball row (empty when none).
    const std::map<std::string, Ref<BallShopItem>>& BallRows() const { return ballShopList; }
    const std::map<std::string, Ref<CracketShopItem>>& CracketRows() const { return cracketShopList; }
    BallShopItem* BallHighlighted() const { return ballSelected.Get(); }

    // The page fields of one kind, so both pages run the same steps.
    template <class Row>
    struct Page;

protected:
    void OnPopupClosing() override;

private:
    template <class Row>
    Page<Row> PageOf();
    template <class Row>
    void Show();
    template <class Row>
    void ItemSelected(Row* row);
    template <class Row>
    void OkClicked();
    template <class Row>
    void Equip(Row* row, bool granted, bool wasLevelLocked);

    std::map<std::string, Ref<BallShopItem>> ballShopList;
    Ref<BallShopItem> ballSelected;
    std::map<std::string, Ref<CracketShopItem>> cracketShopList;
    Ref<CracketShopItem> cracketSelected;
};
