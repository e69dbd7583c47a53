#pragma once
// What the shop's ball and racket rows share: the backgrounds that tell the item's state, its
// image, the equipped marker and the highlight. A tap anywhere on the row runs OnItemSlected.
#include <string>

#include "data/ShopItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

// An item as the shop sees it for the current profile.
struct ShopItemState {
    bool owned = false;        // free, or in the profile's unlocked list
    bool levelLocked = false;  // earned by progression and not yet passed
};

class UIShopItemRow : public Component {
public:
    Ref<GameObject> BgNormal;
    Ref<GameObject> BgAds;
    Ref<GameObject> IconSelected;
    Ref<GameObject> BgSelected;
    Ref<GameObject> BgOver;
    Ref<Image> ItemImage;
    bool IsSelected = false;  // the equipped marker

    // The equipped marker.
    void SetSelectStatus(bool value);
    // The highlight.
    void SetChoseStatus(bool value);
    // The row's click.
    virtual void OnItemSlected() = 0;

protected:
    void Draw(const ShopItemState& state, const std::string& sprite);
};

// The state of a catalogue item of a progression type ("ball", "racket") for the current
// profile; without a profile only the catalogue counts.
ShopItemState ShopItemStateOf(const ShopItemData& item, const std::string& progressionType, bool inUnlockedList);
