#include "platform/engine/Object.h"

#include "platform/engine/NoDestroy.h"
#include "platform/engine/SlotTable.h"
#include "platform/engine/World.h"

// The slot table behind Ref<T> (SlotTable.h: slot 0 empty, a retired slot is never reused).
class ObjectTable {
public:
    void Acquire(Object* obj) {
        const uint32_t slot = slots_.Acquire();
        slots_[slot] = obj;
        obj->slot_ = slot;
        obj->generation_ = slots_.generation(slot);
    }

    void Release(Object* obj) {
        slots_[obj->slot_] = nullptr;
        slots_.Release(obj->slot_);
    }

    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (!slots_.Matches(slot, generation)) return nullptr;
        Object* object = slots_[slot];
        return object && !object->destroyed_ ? object : nullptr;
    }

private:
    SlotTable<Object*> slots_;
};

namespace {
// Constant-initialised and never torn down, so objects made or freed during static
// initialisation or at exit still find it.
constinit NoDestroy<ObjectTable> gTable;
}  // namespace

Object::Object() { gTable->Acquire(this); }

Object::~Object() {
    destroyed_ = true;
    gTable->Release(this);
    ++freedCount_;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) { return gTable->Resolve(slot, generation); }

void Object::Destroy(Object* obj) { World::RequestDestroy(obj, false); }

void Object::DestroyImmediate(Object* obj) { World::RequestDestroy(obj, true); }

void Object::DontDestroyOnLoad(Object* obj) { World::KeepAcrossLoads(obj); }
