/*
 * Finds trigger events by testing pairs of enabled colliders each step and comparing the touching
 * pairs with those of the step before. Contacts hold packed handles instead of pointers, so one
 * that names a freed collider resolves to null even if its slot is reused. The registry functions
 * maintain the collider list that the step reads. The step stores the new contacts before it calls
 * any hook, so hooks see the updated count.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/ExceptionBoundary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NoDestroy.h"
#include "platform/engine/Physics2DRegistry.h"

namespace {
// Slot in the high 32 bits, generation in the low: slot 3, generation 2 packs to
// 0x0000000300000002. ResolveId must split it the same way.
uint64_t IdOf(const Object* o) { return (uint64_t(o->slot()) << 32) | o->generation(); }

// A touching pair: a is the older collider (delivered to first), (a, b) and (b, a) are one contact.
struct Contact {
    uint64_t a, b;
    bool operator==(const Contact& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
};

enum class Kind { Enter, Stay, Exit };

struct Pending {
    Kind kind;
    Ref<Collider2D> a, b;
};

struct PhysicsState {
    std::vector<Collider2D*> colliders;
    std::vector<Contact> contacts;
    // Reused each step so a quiet court allocates nothing.
    std::vector<Collider2D*> active;
    std::vector<Contact> now;
    std::vector<Pending> events;
};
NoDestroy<PhysicsState> gPhysics;

Collider2D* ResolveId(uint64_t id) {
    return static_cast<Collider2D*>(Object::Resolve(uint32_t(id >> 32), uint32_t(id & 0xffffffffu)));
}

void Deliver(Kind kind, Collider2D* self, const Ref<Collider2D>& otherRef) {
    // Weak handles are taken before any hook runs, because a hook may add or remove components.
    // Both ends are resolved again before each call, so once a hook destroys the other collider
    // the remaining components are skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : self->gameObject()->components()) targets.emplace_back(c.get());
    const char* hook = kind == Kind::Enter ? "OnTriggerEnter2D" : kind == Kind::Stay ? "OnTriggerStay2D" : "OnTriggerExit2D";
    for (auto& t : targets) {
        Component* c = t.Get();
        Collider2D* other = otherRef.Get();
        if (!c || !other) continue;
        ExceptionBoundary::Run(c, hook, [&] {
            if (kind == Kind::Enter) c->OnTriggerEnter2D(other);
            else if (kind == Kind::Stay) c->OnTriggerStay2D(other);
            else c->OnTriggerExit2D(other);
        });
    }
}
}  // namespace

void Physics2DRegistry::Add(Collider2D* c) { gPhysics->colliders.push_back(c); }

void Physics2DRegistry::Remove(Collider2D* c) { std::erase(gPhysics->colliders, c); }

const std::vector<Collider2D*>& Physics2DRegistry::All() { return gPhysics->colliders; }

void Physics2D::Step() {
    PhysicsState& s = *gPhysics;
    s.active.clear();
    for (Collider2D* c : s.colliders)
        if (c->isActiveAndEnabled()) s.active.push_back(c);

    s.now.clear();
    // Starting j after i tests each unordered pair once, so 10 active colliders cost at most 45
    // tests. It also puts the earlier registered collider in a.
    for (size_t i = 0; i < s.active.size(); ++i)
        for (size_t j = i + 1; j < s.active.size(); ++j) {
            Collider2D* x = s.active[i];
            Collider2D* y = s.active[j];
            if (x->gameObject() == y->gameObject() || !(x->isTrigger || y->isTrigger)) continue;
            if (x->Overlaps(*y)) s.now.push_back({IdOf(x), IdOf(y)});
        }

    s.events.clear();
    for (const Contact& c : s.now) {
        const bool was = std::find(s.contacts.begin(), s.contacts.end(), c) != s.contacts.end();
        s.events.push_back({was ? Kind::Stay : Kind::Enter, ResolveId(c.a), ResolveId(c.b)});
    }
    for (const Contact& c : s.contacts) {
        if (std::find(s.now.begin(), s.now.end(), c) != s.now.end()) continue;
        Collider2D* a = ResolveId(c.a);
        Collider2D* b = ResolveId(c.b);
        // A disabled collider still resolves and gets its exit; a destroyed one resolves to null,
        // and the contact is dropped here.
        if (a && b) s.events.push_back({Kind::Exit, a, b});
    }
    s.contacts.swap(s.now);

    // Callbacks may add or destroy colliders and even step time; work on a copy of the list.
    std::vector<Pending> events;
    events.swap(s.events);
    for (const Pending& e : events) {
        if (Collider2D* a = e.a.Get()) Deliver(e.kind, a, e.b);
        if (Collider2D* b = e.b.Get()) Deliver(e.kind, b, e.a);
    }
    // The delivered events go back with the buffer and stay there until the next step or a reset
    // clears them.
    if (s.events.empty()) s.events.swap(events);  // keep the capacity
}

// Colliders stay registered, so pairs that still overlap at the next step are reported as Enter
// again.
void Physics2D::Reset() {
    PhysicsState& s = *gPhysics;
    s.contacts.clear();
    s.events.clear();
}

int Physics2D::contactCount() { return static_cast<int>(gPhysics->contacts.size()); }
