/*
 * Looks up a racket row by id and puts its sprite on the renderer; an unknown id leaves the sprite
 * unchanged.
 */
#include "gameplay/Cracket.h"

#include "data/GameConfigManager.h"

void Cracket::SetSkin(const std::string& id) {
    GameConfigManager* config = GameConfigManager::instance();
    if (!config || !config->ShopData) return;
    const ShopRacketData* row = config->ShopData->GetRacketById(id);
    if (SpriteRenderer* renderer = Renderer.Get(); row && renderer) renderer->sprite = row->Sprite;
}
