#pragma once
// Slots with generations, behind every {slot, generation} handle of the engine (Ref<T> to
// objects, Tween and Sequence, CoroutineHandle). Each slot holds a record (an object pointer, a
// coroutine task; none for tweens, whose records sit in chunks of their own indexed by slot).
//
// - Slot 0 is never handed out, so a handle with slot 0 is the empty one.
// - Generations start at 1 and grow by one each time a slot is released, so a handle taken
//   before the release never matches again, whoever takes the slot next. Generation 0 never
//   matches.
// - Wrap rule: a slot whose generation would reach the largest value is retired instead of
//   reused. Wrapping around would let a handle kept through 2^32 reuses of one slot match a
//   stranger; retiring costs one slot per 2^32 releases of it, which no game reaches, and keeps
//   the check a single comparison.
// - Released slots are reused most recent first (the record is likely still in the cache).
// Records are stored by value in one growing array: a reference into the table is only good until
// the next Acquire. Handles carry 32-bit generations; a narrower Generation only serves tests of
// the wrap rule.
#include <cstdint>
#include <limits>
#include <vector>

struct NoRecord {};

template <class Record = NoRecord, class Generation = uint32_t>
class SlotTable {
public:
    // A free slot, or a new one with a value-initialised record. The record of a reused slot is
    // what its last holder left; the caller sets it.
    uint32_t Acquire() {
        if (!free_.empty()) {
            const uint32_t slot = free_.back();
            free_.pop_back();
            return slot;
        }
        if (slots_.empty()) slots_.emplace_back();  // slot 0: the empty handle
        slots_.emplace_back();
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // Ends every handle to the slot; it is handed out again unless its generation is spent.
    void Release(uint32_t slot) {
        if (++slots_[slot].generation == kRetired) return;
        free_.push_back(slot);
    }

    bool Matches(uint32_t slot, Generation generation) const {
        return slot != 0 && slot < slots_.size() && slots_[slot].generation == generation;
    }
    Generation generation(uint32_t slot) const { return slots_[slot].generation; }
    // Slots handed out so far, slot 0 included: every slot below this may be indexed.
    uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }

    Record& operator[](uint32_t slot) { return slots_[slot].record; }
    const Record& operator[](uint32_t slot) const { return slots_[slot].record; }

private:
    static constexpr Generation kRetired = std::numeric_limits<Generation>::max();
    struct Slot {
        Generation generation = 1;
        [[no_unique_address]] Record record{};
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};
