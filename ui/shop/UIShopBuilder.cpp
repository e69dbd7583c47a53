/*
 * Builds the closed shop popup in code: a card with a ball page and a racket page laid over each
 * other, each with a title ribbon, a scrolling grid, a name label and two action buttons. MakePage
 * creates a page and returns its parts, which BuildUIShop stores in the matching UIShop fields.
 * The grids start without rows; the shop gets a row-making function per kind and calls on it when
 * a page is first shown. Pages and panel are switched off at the end, and UIShop turns on the one
 * it needs.
 */
#include "ui/shop/UIShopBuilder.h"

#include "platform/ui/FontMetrics.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/common/EffectButtonCtrl2.h"
#include "ui/shop/UIShop.h"
#include "ui/shop/UnlocknowHelper.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
constexpr Vec2 kCard{1000, 1560};
constexpr Vec2 kBallCell{210, 210};
constexpr Vec2 kRacketCell{210, 270};
constexpr float kGap = 20;

// One row template: backgrounds for the item's state, the item, the lock over it, the highlight
// ring and the equipped badge, in drawing order.
template <class Row>
GameObject* MakeRow(Transform* parent, const char* name, Vec2 cell, Vec2 itemSize) {
    GameObject* go = Box(name, parent, {0, 0}, cell);
    Image* hit = go->AddComponent<Image>();
    hit->color = Color{1, 1, 1, 0};  // the whole cell takes the tap
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(hit);
    auto* press = go->AddComponent<EffectButtonCtrl2>();
    Row* row = go->AddComponent<Row>();
    Transform* t = go->transform();

    row->BgNormal = SlicedSprite("BgNormal", t, "row_normal", {0, 0}, cell)->gameObject();
    Image* ads = SlicedSprite("BgAds", t, "row_ads", {0, 0}, cell);
    // A child of the ads background, so it appears and disappears with it. In a 210 by 210 cell it
    // sits at (61, -65), the lower right corner.
    Image* badge = Sprite("VideoBadge", ads->transform(), "icon_video", {cell.x / 2 - 44, -cell.y / 2 + 40}, {60, 60});
    badge->color = Color::FromRGBA(0x8C5CF0FF);
    row->BgAds = ads->gameObject();
    // Draw fills in the sprite once the row is initialised; keeping the aspect lets art of any
    // shape fit itemSize undistorted.
    Image* item = Sprite("ItemImage", t, "", {0, 6}, itemSize);
    item->preserveAspect = true;
    row->ItemImage = Ref<Image>(item);
    // Slightly transparent, so a locked item still shows through. The lock is its child and needs
    // no switch of its own.
    Image* over = SlicedSprite("BgOver", t, "row_over", {0, 0}, cell);
    over->color.a = 0.78f;
    Sprite("Lock", over->transform(), "icon_lock", {0, 0}, {96, 96});
    row->BgOver = over->gameObject();
    // The ring stands out 8 on each side. Two neighbours use 16 of the 20 between cells, so rings
    // never touch.
    row->BgSelected = SlicedSprite("BgSelected", t, "ring_selected", {0, 0}, cell + Vec2{16, 16})->gameObject();
    // The centre is 26 in from the corner and half the badge is 38, so it overhangs the cell by 12
    // on both sides.
    Image* equipped = Sprite("IconSelected", t, "button_round_green", {cell.x / 2 - 26, cell.y / 2 - 26}, {76, 76});
    Sprite("Check", equipped->transform(), "icon_check", {0, 3}, {44, 44});
    row->IconSelected = equipped->gameObject();

    press->objBtnScales = {Ref<Transform>(t)};
    button->onClick.AddListener(row, [row] { row->OnItemSlected(); });
    return go;
}

// A scrolling grid of rows inside the page; returns the grid (the rows' parent), named `content`.
Transform* RowGrid(const std::string& name, const std::string& content, Transform* page, Vec2 cell) {
    GameObject* view = Box(name, page, {0, 195}, {920, 930});
    view->AddComponent<Image>()->color = Color{1, 1, 1, 0};  // drags anywhere in the view scroll it
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* grid = GameObject::Create(content, view->transform());
    RectTransform* rt = RectTransform::Ensure(grid);
    // Stretched along the view's top edge with the pivot there, so the grid is as wide as the view
    // and any height it gains extends downwards.
    rt->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 0}).SetPosition({0, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {kGap, kGap};
    // Four cells of 210 and three gaps of 20 take 900 of the view's 920; a fifth column would not
    // fit.
    layout->constraintCount = 4;
    layout->padding = {0, 0, 14, 14};
    scroll->content = Ref<RectTransform>(rt);
    return grid->transform();
}

// The unlock-now button: the video icon, "UNLOCK NOW" and the cooldown "(8)" in a row, centred
// together. The cooldown has a slot of its own as wide as its widest text, so the two never meet.
Button* UnlockNowButton(const char* name, Transform* page, Text*& cooldown) {
    constexpr Vec2 kSize{680, 170};
    constexpr float kIcon = 90, kGap = 18, kPad = 34, kLip = 7;
    constexpr int kCooldownSize = 44;
    const char* kLabel = "UNLOCK NOW";
    // Measured on a two-digit count and then kept, so the icon and label stay put while the number
    // shrinks from "(12)" to "(8)".
    const float slot = FontMetrics::Width("(88)", FontStyle::Bold, kCooldownSize);
    int labelSize = 54;
    // The label shrinks from 54 one step at a time until the row fits. Of the 612 inside the
    // padding, icon and gaps take 126, leaving 486 for label and slot. It stops at 36 even if the
    // row is still too wide.
    auto width = [&](int size) { return FontMetrics::Width(kLabel, FontStyle::Bold, size); };
    while (labelSize > 36 && kIcon + kGap + width(labelSize) + kGap + slot > kSize.x - 2 * kPad) --labelSize;
    const float label = width(labelSize);
    // x is the left edge of the next part, while parts are placed by their centres, hence the half
    // widths. For a row 600 wide it starts at -300, puts the icon at -255 and moves on to -192 for
    // the label.
    float x = -(kIcon + kGap + label + kGap + slot) / 2;

    Button* button = SlabButton(name, page, {0, -560}, kSize, {.sprite = "button_orange"});
    Transform* t = button->transform();
    Sprite("Icon", t, "icon_video", {x + kIcon / 2, kLip}, {kIcon, kIcon});
    x += kIcon + kGap;
    Label("Label", t, kLabel, {x + label / 2, kLip}, {label + 4, kSize.y},
          {.size = labelSize, .color = kWhite, .alignment = TextAnchor::MiddleLeft});
    x += label + kGap;
    cooldown = Label("CooldownText", t, "", {x + slot / 2, kLip}, {slot + 4, kSize.y},
                     {.size = kCooldownSize, .color = kWhite, .alignment = TextAnchor::MiddleLeft});
    return button;
}

// Plain pointers that MakePage hands to BuildUIShop, which wraps them in the shop's Ref fields.
struct PageParts {
    GameObject* group;
    Transform* content;
    GameObject* adsIcon;
    Text* levelText;
    Button* unlock;
    Button* unlockNow;
    Text* nameText;
};

// The names and look of one page: each object is named after the shop field it fills.
struct PageNames {
    const char* group;
    const char* content;
    const char* adsIcon;
    const char* title;
    const char* ribbon;
    Vec2 cell;
    const char* unlock;
    const char* unlockNow;
    const char* levelText;
    const char* nameText;
};

PageParts MakePage(Transform* root, const PageNames& names) {
    PageParts p{};
    p.group = Box(names.group, root, {0, 0}, kCard);
    Transform* page = p.group->transform();
    Ribbon("Ribbon", page, names.ribbon, names.title, kCard.y);
    p.content = RowGrid(std::string(names.group) + "Scroll", names.content, page, names.cell);

    p.nameText = Label(names.nameText, page, "", {0, -330}, {860, 100}, {.size = 66});
    // Shares its place with the unlock-now button. That works because ItemSelected shows at most
    // one of the two.
    p.unlock = SlabButton(names.unlock, page, {0, -560}, {600, 170}, {.sprite = "button_green"});
    p.adsIcon = Sprite(names.adsIcon, p.unlock->transform(), "icon_video", {-215, 7}, {100, 100})->gameObject();
    // The name is part of the contract: UIShop looks up "TextOK" under this button to change the
    // label.
    Label("TextOK", p.unlock->transform(), "Select", {20, 7}, {360, 150}, {.size = 64, .color = kWhite});

    Text* cooldown = nullptr;
    p.unlockNow = UnlockNowButton(names.unlockNow, page, cooldown);
    auto* helper = p.unlockNow->gameObject()->AddComponent<UnlocknowHelper>();
    helper->btn = Ref<Button>(p.unlockNow);
    helper->txt = Ref<Text>(cooldown);
    // Parented to the unlock-now button, so the level text is seen only while that button is, that
    // is for level-locked items.
    p.levelText = Label(names.levelText, p.unlockNow->transform(), "", {0, 135}, {760, 80},
                        {.size = 48, .color = kGrey});
    return p;
}
}  // namespace

UIShop* BuildUIShop(Transform* canvas) {
    GameObject* panel = PopupFrame("UIShop", canvas, kCard);
    Transform* root = panel->transform()->Find("Root");
    // A little above the centre, so the card clears the banner at the bottom of the menu.
    root->gameObject()->GetComponent<RectTransform>()->SetPosition({0, 30});
    auto* shop = panel->AddComponent<UIShop>();
    shop->Root = Ref<Transform>(root);

    PageParts balls = MakePage(root, {"BallGroup", "BallContent", "BallAdsIcon", "BALLS", "ribbon_blue", kBallCell,
                                      "BallUnlock", "BallUnlockNow", "BallLevelUnlockText", "BallNameText"});
    shop->BallGroup = Ref<GameObject>(balls.group);
    shop->BallContent = Ref<Transform>(balls.content);
    // The template is a function that builds a row under the given parent, so the sizes for this
    // kind are fixed here.
    shop->BallShopItemPrefab = [](Transform* parent) {
        return MakeRow<BallShopItem>(parent, "BallShopItem", kBallCell, {150, 150});
    };
    shop->BallAdsIcon = Ref<GameObject>(balls.adsIcon);
    shop->BallLevelUnlockText = Ref<Text>(balls.levelText);
    shop->BallUnlock = Ref<Button>(balls.unlock);
    shop->BallUnlockNow = Ref<Button>(balls.unlockNow);
    shop->BallNameText = Ref<Text>(balls.nameText);

    PageParts rackets = MakePage(root, {"CracketGroup", "CracketContent", "CracketAdsIcon", "RACKETS", "ribbon_purple",
                                        kRacketCell, "RacketUnlock", "RacketUnlockNow", "RacketLevelUnlockText",
                                        "RacketNameText"});
    shop->CracketGroup = Ref<GameObject>(rackets.group);
    shop->CracketContent = Ref<Transform>(rackets.content);
    // Rackets get a taller cell: the image is 236 high and raised by 6, so its top reaches 124 of
    // the 135 above the centre.
    shop->CracketShopItemPrefab = [](Transform* parent) {
        return MakeRow<CracketShopItem>(parent, "CracketShopItem", kRacketCell, {140, 236});
    };
    shop->CracketAdsIcon = Ref<GameObject>(rackets.adsIcon);
    shop->RacketLevelUnlockText = Ref<Text>(rackets.levelText);
    shop->RacketUnlock = Ref<Button>(rackets.unlock);
    shop->RacketUnlockNow = Ref<Button>(rackets.unlockNow);
    shop->RacketNameText = Ref<Text>(rackets.nameText);

    // Both buttons share one handler, since OkClicked reads from the row's state whether to equip,
    // unlock or unlock now.
    for (Button* b : {balls.unlock, balls.unlockNow})
        b->onClick.AddListener(shop, [shop] { shop->OnBallOKClicked(); });
    for (Button* b : {rackets.unlock, rackets.unlockNow})
        b->onClick.AddListener(shop, [shop] { shop->OnCracketOKClicked(); });

    // Centred at (430, 720): the right edge meets the card's at 500, and the top, at 790, stands
    // 10 above it.
    Button* close = SlabButton("CloseButton", root, {kCard.x / 2 - 70, kCard.y / 2 - 60}, {140, 140},
                               {.sprite = "button_round_red", .icon = "icon_close", .iconSize = 80});
    close->onClick.AddListener(shop, [shop] { shop->OnCloseClicked(); });

    balls.group->SetActive(false);
    rackets.group->SetActive(false);
    panel->SetActive(false);
    return shop;
}
