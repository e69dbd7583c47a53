/*
 * Assembles the popup's frame, icon, texts and button, and returns the component through which the
 * caller opens it.
 */
#include "ui/nointernet/UINoInternetBuilder.h"

#include "ui/nointernet/UINoInternet.h"
#include "ui/common/Widgets.h"

UINoInternet* BuildUINoInternet(Transform* canvas) {
    using namespace Widgets;
    GameObject* panel = PopupFrame("UINoInternet", canvas, {820, 760});
    // Stays hidden until the popup is opened.
    panel->SetActive(false);
    Transform* root = RootOf(panel);
    Sprite("Icon", root, "icon_wifi_off", {0, 210}, {200, 200});
    Label("TitleText", root, "NO INTERNET", {0, 40}, {740, 100}, {.size = 76});
    Label("MessageText", root, "Please check your connection.\nThe game goes on when it is back.", {0, -80},
          {740, 140}, {.size = 40, .bold = false});
    auto* popup = panel->AddComponent<UINoInternet>();
    popup->Root = Ref<Transform>(root);
    Button* close = SlabButton("CloseButton", root, {0, -250}, {420, 140}, {.sprite = "button_orange", .label = "OK"});
    // OK takes the same route as the network's return, so the two can't both run the callback for
    // one opening.
    close->onClick.AddListener(popup, [popup] { popup->OnCloseClicked(); });
    return popup;
}
