/*
 * Copies a racket row's sprite to the renderer; without catalogue, row or renderer the old picture
 * stays.
 */
#include "gameplay/Cracket.h"

#include "data/GameConfigManager.h"

void Cracket::SetSkin(const std::string& id) {
    const ShopDataConfig* shop = GameConfigManager::CurrentShop();
    if (!shop) return;
    const ShopRacketData* row = shop->GetRacketById(id);
    if (SpriteRenderer* renderer = Renderer.Get(); row && renderer) renderer->sprite = row->Sprite;
}
