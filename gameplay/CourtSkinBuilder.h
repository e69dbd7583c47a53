#pragma once
// Builds one court skin of the gameplay scene: the court art, the cat ("Bot") with its racket
// ("Bot/cracket"), hitting point ("Bot/catPos") and angry emoticon ("Bot/angryEmo"), and the
// court's ball ("ball", tagged "Ball"). The root carries the BotController and is named after the
// opponent it is for. Skins are built inactive.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

struct CourtSkin {
    const char* id;     // the opponent's Id
    const char* court;  // court art
    const char* cat;    // cat look: cat_<look>_<pose>
    int scoreHitBall2 = -1;
};

GameObject* BuildCourtSkin(Transform* parent, const CourtSkin& skin);

// Every skin of the game, in catalogue order (CourtSkins.cpp).
std::vector<Ref<GameObject>> BuildCourtSkins(Transform* parent);
