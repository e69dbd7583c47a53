#include "platform/engine/Object.h"

#include <limits>
#include <vector>

#include "platform/engine/NoDestroy.h"
#include "platform/engine/World.h"

// The slot table behind Ref<T>. Slot 0 is never handed out, so a default Ref is empty. A slot's
// generation grows each time it is freed; a slot whose generation would wrap is retired instead
// of reused, so an old {slot, generation} pair can never match a newer object.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    void Acquire(Object* obj) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (entries_.empty()) entries_.emplace_back();  // slot 0: the empty handle
            slot = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        entries_[slot].object = obj;
        obj->slot_ = slot;
        obj->generation_ = entries_[slot].generation;
    }

    void Release(Object* obj) {
        Entry& e = entries_[obj->slot_];
        e.object = nullptr;
        if (e.generation == std::numeric_limits<uint32_t>::max()) return;  // retired
        ++e.generation;
        free_.push_back(obj->slot_);
    }

    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot == 0 || slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[slot];
        if (e.generation != generation || !e.object || e.object->destroyed_) return nullptr;
        return e.object;
    }

private:
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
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
