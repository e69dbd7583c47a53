/*
 * Runs both shop pages through one set of templates: Page supplies the fields of a kind, Kind its
 * catalogue, profile slot and events. Show makes or refreshes the rows and hands the equipped one
 * to ItemSelected, which sets up the name and buttons. OkClicked then acts on that highlighted
 * row, either equipping it directly or playing a rewarded video first, and both ways end in Equip.
 * Equip changes the profile, saves it and goes back through ItemSelected, so the buttons match the
 * new state.
 */
#include "ui/shop/UIShop.h"

#include <vector>

#include "ads/AdsManager.h"
#include "analytics/FireEventManager.h"
#include "core/MessageBus.h"
#include "data/GameConfigManager.h"
#include "data/ProgressionMapManager.h"
#include "data/RemoteSettings.h"
#include "platform/engine/Debug.h"
#include "profile/UserDataService.h"
#include "ui/common/RewardedBehindCover.h"

// Holds references to the shop's own fields, not copies: assigning page.selected changes
// ballSelected or cracketSelected itself. It must not outlive the shop.
template <class Row>
struct UIShop::Page {
    Ref<GameObject>& group;
    Ref<GameObject>& otherGroup;
    Ref<Transform>& content;
    Prefab& prefab;
    Ref<GameObject>& adsIcon;
    Ref<Text>& levelText;
    Ref<Button>& unlock;
    Ref<Button>& unlockNow;
    Ref<Text>& nameText;
    std::map<std::string, Ref<Row>>& rows;
    Ref<Row>& selected;
};

namespace {
// What differs between the two pages besides their fields.
template <class Row>
struct Kind;

template <>
struct Kind<BallShopItem> {
    static const std::string& Type() { return ProgressionMapManager::BALL_TYPE; }
    static const std::vector<ShopBallData>& Catalogue(const ShopDataConfig& shop) { return shop.BallDatas; }
    // Returned by reference because Equip writes the new id through it.
    static std::string& Selection(UserData& profile) { return profile.BallSelected; }
    static void Grant(UserDataService& profile, const std::string& id) { profile.UnlockBall(id); }
    static void LogUnlockItem(const std::string& id) { FireEventManager::UnlockBallItem(id); }
    static void LogUnlockNow(const std::string& id) { FireEventManager::UnlockBallNow(id); }
    static constexpr int kMessage = MessageBusType::UpdateBallSelected;
};

template <>
struct Kind<CracketShopItem> {
    static const std::string& Type() { return ProgressionMapManager::RACKET_TYPE; }
    static const std::vector<ShopRacketData>& Catalogue(const ShopDataConfig& shop) { return shop.RacketDatas; }
    static std::string& Selection(UserData& profile) { return profile.CracketSelected; }
    static void Grant(UserDataService& profile, const std::string& id) { profile.UnlockRacket(id); }
    static void LogUnlockItem(const std::string& id) { FireEventManager::UnlockBacketItem(id); }
    static void LogUnlockNow(const std::string& id) { FireEventManager::UnlockBacketNow(id); }
    static constexpr int kMessage = MessageBusType::UpdateBacketSelected;
};

void SetShown(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
void SetShown(const Ref<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject()->SetActive(on);
}
}  // namespace

template <>
UIShop::Page<BallShopItem> UIShop::PageOf<BallShopItem>() {
    // The values go by position and must follow the order of Page's members. Swapping two of the
    // same type, such as the two groups, would still compile.
    return {BallGroup,      CracketGroup, BallContent,  BallShopItemPrefab, BallAdsIcon,
            BallLevelUnlockText, BallUnlock, BallUnlockNow, BallNameText,       ballShopList, ballSelected};
}

template <>
UIShop::Page<CracketShopItem> UIShop::PageOf<CracketShopItem>() {
    return {CracketGroup,          BallGroup,    CracketContent,  CracketShopItemPrefab, CracketAdsIcon,
            RacketLevelUnlockText, RacketUnlock, RacketUnlockNow, RacketNameText, cracketShopList, cracketSelected};
}

void UIShop::ShowBallShop() { Show<BallShopItem>(); }
void UIShop::ShowCracketShop() { Show<CracketShopItem>(); }
void UIShop::OnBallShopItemSelected(BallShopItem* row) { ItemSelected(row); }
void UIShop::OnCracketShopItemSelected(CracketShopItem* row) { ItemSelected(row); }
void UIShop::OnBallOKClicked() { OkClicked<BallShopItem>(); }
void UIShop::OnCracketOKClicked() { OkClicked<CracketShopItem>(); }

template <class Row>
void UIShop::Show() {
    Page<Row> page = PageOf<Row>();
    // Rows are made only while the map is empty, so an opening that failed for want of a catalogue
    // or template is tried again next time.
    if (page.rows.empty()) {
        const ShopDataConfig* shop = GameConfigManager::CurrentShop();
        Transform* content = page.content.Get();
        if (!shop || !content || !page.prefab) {
            Debug::LogError("UIShop: no catalogue or row template; the page stays empty");
        } else {
            for (const auto& item : Kind<Row>::Catalogue(*shop)) {
                GameObject* go = GameObject::Instantiate(page.prefab, content);
                Row* row = go ? go->GetComponent<Row>() : nullptr;
                if (!row) {
                    if (go) Object::Destroy(go);
                    continue;
                }
                go->name = item.Id;
                go->transform()->localScale = Vec3::one();
                // The row keeps this callback for its lifetime, so it holds a Ref rather than a
                // bare pointer, and taps that arrive when the shop is gone or not open are
                // dropped.
                Ref<UIShop> self(this);
                row->Init(item, [self](Row* r) {
                    if (UIShop* shop = self.Get(); shop && shop->isOpen()) shop->ItemSelected(r);
                });
                page.rows[item.Id] = Ref<Row>(row);
            }
        }
    }

    // Emptied first, so that an equipped id without a live row leaves nothing highlighted and
    // ItemSelected gets null.
    page.selected = Ref<Row>();
    UserData* profile = UserDataService::Current();
    const std::string equipped = profile ? Kind<Row>::Selection(*profile) : std::string();
    for (auto& [id, ref] : page.rows) {
        Row* row = ref.Get();
        if (!row) continue;
        const bool isEquipped = id == equipped;
        row->SetSelectStatus(isEquipped);
        row->SetChoseStatus(isEquipped);
        if (isEquipped) page.selected = ref;
        row->ReloadData();
        row->gameObject()->SetActive(true);
    }
    ItemSelected(page.selected.Get());

    SetShown(page.otherGroup, false);
    SetShown(page.group, true);
    OpenPopup();
}

template <class Row>
void UIShop::ItemSelected(Row* row) {
    Page<Row> page = PageOf<Row>();
    // Comes before the null check, so the old highlight goes in both cases. Tapping the
    // highlighted row again turns it off here and on again at the end.
    if (Row* previous = page.selected.Get()) previous->SetChoseStatus(false);
    if (!row) {
        // The equipped id is not in the catalogue: nothing to act on.
        page.selected = Ref<Row>();
        SetShown(page.adsIcon, false);
        SetShown(page.unlock, false);
        SetShown(page.unlockNow, false);
        if (Text* t = page.levelText.Get()) t->text.clear();
        if (Text* t = page.nameText.Get()) t->text.clear();
        return;
    }
    const ShopItemState state = row->State();
    if (Text* t = page.nameText.Get()) t->text = row->Data.Name;
    // The icon marks items that a video unlocks without a level condition; for level-locked ones
    // the whole unlock button is hidden below.
    SetShown(page.adsIcon, !state.owned && !state.levelLocked);
    if (Text* t = page.levelText.Get()) {
        ProgressionMapManager* map = ProgressionMapManager::instance();
        t->text = map ? map->GetTextUnlockLevel(Kind<Row>::Type(), row->Data.Id, false) : std::string();
    }
    // The label relies on IsSelected, so callers must run SetSelectStatus first, as Show and Equip
    // do. An item not owned reads "Unlock", the equipped one "Selected", another owned one
    // "Select".
    if (Button* unlock = page.unlock.Get()) {
        if (Transform* label = unlock->transform()->Find("TextOK"))
            if (Text* t = label->gameObject()->GetComponent<Text>())
                t->text = !state.owned ? "Unlock" : row->IsSelected ? "Selected" : "Select";
    }
    SetShown(page.unlock, !state.levelLocked);
    SetShown(page.unlockNow, state.levelLocked);
    page.selected = Ref<Row>(row);
    row->SetChoseStatus(true);
}

template <class Row>
void UIShop::OkClicked() {
    if (!isOpen()) return;  // closing: no more purchases
    Page<Row> page = PageOf<Row>();
    Row* row = page.selected.Get();
    if (!row) return;
    const ShopItemState state = row->State();
    // Both flags count: a progression item can be in the unlocked list while its entry is not
    // passed, and it then takes the video path.
    if (state.owned && !state.levelLocked) {
        Equip(row, false, false);
        return;
    }

    const std::string& id = row->Data.Id;
    // Logged at the tap, before the video, so these events count attempts and not grants. A
    // level-locked item logs both.
    Kind<Row>::LogUnlockItem(id);
    if (state.levelLocked) Kind<Row>::LogUnlockNow(id);
    Ref<UIShop> self(this);
    Ref<Row> target(row);
    // The state at the tap decides whether the reward also passes the progression entry.
    const bool wasLevelLocked = state.levelLocked;
    ShowRewardedBehindCover("shop", [self, target, wasLevelLocked](bool rewarded, const std::string&) {
        if (!rewarded) return;
        UIShop* shop = self.Get();
        Row* r = target.Get();
        if (shop && r) shop->Equip(r, true, wasLevelLocked);
    });
}

template <class Row>
void UIShop::Equip(Row* row, bool granted, bool wasLevelLocked) {
    UserDataService* service = UserDataService::instance();
    UserData* profile = UserDataService::Current();
    if (!profile) {
        Debug::LogError("UIShop: no profile; nothing equipped");
        return;
    }
    Page<Row> page = PageOf<Row>();
    const std::string id = row->Data.Id;
    std::string& equipped = Kind<Row>::Selection(*profile);
    // The old row has to be found before `equipped` is overwritten: the reference points into the
    // profile, and afterwards the lookup would give the new row.
    if (auto it = page.rows.find(equipped); it != page.rows.end())
        if (Row* current = it->second.Get()) current->SetSelectStatus(false);
    row->SetSelectStatus(true);
    if (granted && wasLevelLocked) service->PassProgression(Kind<Row>::Type(), id);
    equipped = id;
    if (granted) Kind<Row>::Grant(*service, id);
    // One save after the progression, selection and grant changes, so they are stored together.
    service->Save(true);
    // A grant changes the item's state and so its background; a plain equip changes only the
    // marker, already set above.
    if (granted) row->ReloadData();
    ItemSelected(row);
    // Sent last, so listeners that read the profile find the new selection.
    MessageBus::Annouce(Message(Kind<Row>::kMessage));
}

void UIShop::OnCloseClicked() {
    // A second tap while the shop closes asks for no second ad.
    if (!ClosePopup()) return;
    UserDataService* profile = UserDataService::instance();
    AdsManager* ads = AdsManager::instance();
    if (!profile || !ads) return;
    const FirebaseConfig& config = RemoteSettings::InForce();
    // Needs both the remote switch and enough play: with inter_ad_show_level at 3, played counts
    // of 0 to 2 show no ad.
    if (config.inter_show_placement.shop_close && profile->UserPlayedCount() >= config.inter_ad_show_level)
        ads->ShowInterstitialAds("shop");
}

void UIShop::OnPopupClosing() {
    // Both groups are hidden, so there is no need to know which page was open.
    SetShown(BallGroup, false);
    SetShown(CracketGroup, false);
}
