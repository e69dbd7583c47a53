// One court skin per opponent: its court, its cat and how often the cat switches to its overhead
// swing. The look follows the opponent's portrait.
#include "gameplay/CourtSkinBuilder.h"

namespace {
// Leaves out the fourth value, as Biscuit does, so that member falls back on its default.
GameObject* Mochi(Transform* p) { return BuildCourtSkin(p, {"mochi", "court_hard", "ginger"}); }
GameObject* Biscuit(Transform* p) { return BuildCourtSkin(p, {"biscuit", "court_hard", "tuxedo"}); }
// The last number is the overhead swing setting from the note above; 4 here, down to 1 for
// Maestro.
GameObject* Pepper(Transform* p) { return BuildCourtSkin(p, {"pepper", "court_clay", "grey", 4}); }
GameObject* Nacho(Transform* p) { return BuildCourtSkin(p, {"nacho", "court_clay", "calico", 3}); }
GameObject* Luna(Transform* p) { return BuildCourtSkin(p, {"luna", "court_grass", "siamese", 5}); }
GameObject* Oreo(Transform* p) { return BuildCourtSkin(p, {"oreo", "court_grass", "tuxedo", 3}); }
GameObject* Ziggy(Transform* p) { return BuildCourtSkin(p, {"ziggy", "court_sand", "ginger", 2}); }
GameObject* Cleo(Transform* p) { return BuildCourtSkin(p, {"cleo", "court_sand", "siamese", 4}); }
GameObject* Tiger(Transform* p) { return BuildCourtSkin(p, {"tiger", "court_ice", "ginger", 2}); }
GameObject* Misty(Transform* p) { return BuildCourtSkin(p, {"misty", "court_ice", "grey", 3}); }
GameObject* Pumpkin(Transform* p) { return BuildCourtSkin(p, {"pumpkin", "court_clay", "calico", 2}); }
GameObject* Shadow(Transform* p) { return BuildCourtSkin(p, {"shadow", "court_night", "tuxedo", 3}); }
GameObject* Duchess(Transform* p) { return BuildCourtSkin(p, {"duchess", "court_night", "siamese", 2}); }
GameObject* Maestro(Transform* p) { return BuildCourtSkin(p, {"maestro", "court_night", "grey", 1}); }
}  // namespace

// Gives one entry per builder in list order, so index 0 is Mochi's skin and index 13 Maestro's.
// Code that keeps an index into this vector depends on that order.
std::vector<Ref<GameObject>> BuildCourtSkins(Transform* parent) {
    std::vector<Ref<GameObject>> skins;
    // The functions share one signature, which lets the braced list deduce a single pointer type.
    // A new builder must have the same signature and be added here, or its skin is not built.
    for (auto* build : {Mochi, Biscuit, Pepper, Nacho, Luna, Oreo, Ziggy, Cleo, Tiger, Misty, Pumpkin, Shadow, Duchess,
                        Maestro})
        skins.emplace_back(build(parent));
    return skins;
}
