#pragma once
// Engine-internal: every collider that exists, in creation order, for the trigger step.
#include <vector>

class Collider2D;

class Physics2DRegistry {
public:
    static void Add(Collider2D* c);
    static void Remove(Collider2D* c);
    static const std::vector<Collider2D*>& All();
};
