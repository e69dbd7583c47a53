/*
 * Folds the enabled groups at and above an object into one alpha and two input flags.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

CanvasGroup::State CanvasGroup::Apply(State inherited, const CanvasGroup& g) {
    State s = g.ignoreParentGroups ? State{} : inherited;
    s.alpha *= g.alpha;
    s.interactable = s.interactable && g.interactable;
    s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject* obj) {
    std::vector<const CanvasGroup*> chain;  // nearest first
    for (const Transform* t = obj->transform(); t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            chain.push_back(g);
            // Groups further up cannot matter, because Apply starts this one from a fresh State.
            if (g->ignoreParentGroups) break;
        }
    }
    State s;
    // Runs from the topmost group down; alphas of 0.5 and 0.4 combine to 0.2.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(s, **it);
    return s;
}
