/*
 * Lays out the debug panel and stores its controls in UICheat's fields; the listeners come later,
 * from UICheat::Show. The code page and the controls page are boxes of the card's full size on the
 * same centre, so only one may be active at a time, and the controls start hidden. The ribbon and
 * the close button hang on the card itself and therefore stay visible on both pages. The panel is
 * returned inactive.
 */
#include "ui/cheat/UICheatBuilder.h"

#include "ui/cheat/UICheat.h"
#include "ui/common/Widgets.h"

using namespace Widgets;

namespace {
constexpr Vec2 kCard{900, 1100};

// The caption spans x -360 to 120 and the switch 150 to 350, leaving 30 units between them and
// roughly matching the 720-wide buttons below.
Toggle* CaptionedSwitch(const std::string& name, const std::string& caption, Transform* page, float y) {
    Label(name + "Label", page, caption, {-120, y}, {480, 110}, {.size = 58, .alignment = TextAnchor::MiddleLeft});
    return Widgets::Switch(name, page, {250, y}, {200, 110});
}

InputField* CodeInput(Transform* page) {
    Image* box = SlicedSprite("PasswordInput", page, "panel_light", {0, 40}, {600, 160});
    // The box has to receive touches, or a tap could not put the cursor in the field.
    box->raycastTarget = true;
    auto* input = box->gameObject()->AddComponent<InputField>();
    input->contentType = InputField::ContentType::Password;
    // The typed text and the placeholder share one 540 by 140 area, inset 30 units at the sides
    // and 10 at top and bottom of the box.
    input->textComponent = Ref<Text>(Label("Text", box->transform(), "", {0, 0}, {540, 140}, {.size = 76}));
    input->placeholder = Ref<Graphic>(
        Label("Placeholder", box->transform(), "Code", {0, 0}, {540, 140}, {.size = 60, .color = kGrey, .bold = false}));
    return input;
}
}  // namespace

UICheat* BuildUICheat(Transform* canvas) {
    // Not a popup: shown and hidden at once, so its card is "Card", not an animated "Root".
    GameObject* panel = Fill("UICheat", canvas);
    panel->AddComponent<Image>()->SetColor(kDim);  // nothing behind the panel takes a touch
    auto* cheat = panel->AddComponent<UICheat>();
    Image* card = SlicedSprite("Card", panel->transform(), "panel_card", {0, 0}, kCard);
    card->raycastTarget = true;
    Transform* c = card->transform();
    Ribbon("Ribbon", c, "ribbon_red", "DEBUG", kCard.y);

    GameObject* password = Box("PasswordGo", c, {0, 0}, kCard);
    Transform* p = password->transform();
    Label("Prompt", p, "Enter the access code", {0, 240}, {760, 100}, {.size = 54, .color = kGrey, .bold = false});
    cheat->PasswordInput = Ref<InputField>(CodeInput(p));
    cheat->PasswordOkButton = Ref<Button>(
        SlabButton("PasswordOkButton", p, {0, -210}, {420, 160}, {.sprite = "button_green", .label = "OK", .labelSize = 68}));
    cheat->PasswordGo = Ref<GameObject>(password);

    GameObject* content = Box("ContentGo", c, {0, 0}, kCard);
    Transform* k = content->transform();
    cheat->EnableDebugToggle = Ref<Toggle>(CaptionedSwitch("EnableDebugToggle", "Debug mode", k, 300));
    cheat->EnableAdsToggle = Ref<Toggle>(CaptionedSwitch("EnableAdsToggle", "Ads", k, 150));
    // The three buttons step down by 170 with a height of 150, so 20 units separate them. The last
    // ends at -455 and the card at -550, too little room for a fourth at the same step.
    cheat->ReloadConfigButton = Ref<Button>(SlabButton("ReloadConfigButton", k, {0, -40}, {720, 150},
                                                       {.sprite = "button_blue", .label = "RELOAD CONFIG", .labelSize = 54}));
    cheat->UnlockAllButton = Ref<Button>(SlabButton("UnlockAllButton", k, {0, -210}, {720, 150},
                                                    {.sprite = "button_green", .label = "UNLOCK ALL", .labelSize = 54}));
    cheat->ClearCacheButton = Ref<Button>(SlabButton("ClearCacheButton", k, {0, -380}, {720, 150},
                                                     {.sprite = "button_red", .label = "CLEAR DATA & QUIT", .labelSize = 54}));
    cheat->ContentGo = Ref<GameObject>(content);
    content->SetActive(false);

    // The centre works out at (380, 490): the right edge is flush with the card's 450 and the top
    // stands 10 units above its 550. BackKey finds the button by this name.
    cheat->CloseButton = Ref<Button>(SlabButton("CloseButton", c, {kCard.x / 2 - 70, kCard.y / 2 - 60}, {140, 140},
                                                {.sprite = "button_round_red", .icon = "icon_close", .iconSize = 80}));
    panel->SetActive(false);
    return cheat;
}
