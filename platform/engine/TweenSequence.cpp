// Building sequences: parts are linked under their sequence in start order (equal starts keep
// the order they were added in), and the sequence's length is the latest end of its parts.
#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TweenPool.h"
#include "platform/engine/Tweens.h"

using namespace tween_detail;

namespace {
// The sequence record if it can still take parts: alive, not started, not inside another.
uint32_t Buildable(uint32_t slot, uint32_t generation) {
    const uint32_t s = Live(slot, generation);
    if (!s) return 0;
    const Core& c = pool().core(s);
    if (c.kind != Kind::Sequence || c.state != State::Active) return 0;
    // A started or nested sequence is closed because its parent took its length when it was
    // linked.
    if (c.flags & (kStarted | kNested)) {
        Debug::LogError("Sequence cannot change once it has started or been put into another");
        return 0;
    }
    return s;
}

// Keeps a sequence from becoming a part of itself; such a loop in the links would make FreeRecord
// recurse without end.
bool Contains(uint32_t seq, uint32_t slot) {
    Pool& p = pool();
    for (uint32_t at = seq; at; at = p.extra(at).parent)
        if (at == slot) return true;
    return false;
}

// Searches back from the last part and stops at the first that starts no later. Adding start 1 to
// parts at 0, 1 and 2 puts it between 1 and 2, behind the equal one.
void Link(uint32_t seq, uint32_t child, float start) {
    Pool& p = pool();
    Extra& sx = p.extra(seq);
    Extra& cx = p.extra(child);
    cx.parent = seq;
    cx.start = start;
    uint32_t after = sx.lastChild;
    while (after && p.extra(after).start > start) after = p.extra(after).prev;
    cx.prev = after;
    cx.next = after ? p.extra(after).next : sx.firstChild;
    if (cx.next) p.extra(cx.next).prev = child;
    else sx.lastChild = child;
    if (after) p.extra(after).next = child;
    else sx.firstChild = child;
    p.core(child).flags |= kNested;
    p.sweepDue = true;  // it leaves the standalone list
    // The part's delay and loops count too: start 1, delay 0.5 and two loops of 1 second end at
    // 3.5. A part that ends earlier leaves the length as it is.
    sx.seqEnd = std::max<float>(sx.seqEnd, start + static_cast<float>(FullDuration(p.core(child))));
    SetDuration(p.core(seq), sx.seqEnd);
}

// Puts a tween or sequence record into the sequence at `start`.
bool Attach(uint32_t seq, uint32_t slot, uint32_t generation, float start) {
    const uint32_t child = Live(slot, generation);
    if (!child) {
        Debug::LogWarning("Sequence: the tween to add is not active");
        return false;
    }
    Core& c = pool().core(child);
    // Elapsed time includes the delay, so a tween still waiting out its delay is refused even
    // though kStarted is not set.
    if (c.state != State::Active || (c.flags & (kNested | kStarted)) || c.elapsed > 0 || Contains(seq, child)) {
        Debug::LogError("Sequence: a tween joins one sequence only, before it starts");
        return false;
    }
    // An endless part has no end that could fit into the sequence's length.
    if (c.loops < 0) {
        Debug::LogWarning("Sequence: an endless tween inside a sequence runs once");
        c.loops = 1;
    }
    Link(seq, child, std::max(0.f, start));
    return true;
}

void AddPart(uint32_t seqSlot, uint32_t seqGeneration, uint32_t slot, uint32_t generation, float start,
             bool movesJoin) {
    const uint32_t seq = Buildable(seqSlot, seqGeneration);
    if (!seq) return;
    // A refused part leaves the join position alone. Callbacks pass false, so a Join after
    // AppendCallback still lines up with the last tween.
    if (Attach(seq, slot, generation, start) && movesJoin) pool().extra(seq).lastStart = std::max(0.f, start);
}
}  // namespace

Sequence Tweens::CreateSequence() {
    // The length starts at 0 and grows as parts and intervals are added.
    const uint32_t slot = Allocate(Kind::Sequence, nullptr, 0);
    pool().core(slot).ease = Ease::Linear;
    return Sequence(slot, pool().generation(slot));
}

// Appending tweens of 1 and 2 seconds starts them at 0 and 1 and makes the length 3; a Join after
// that starts at 1 as well.
Sequence& Sequence::Append(Tween tween) {
    if (const uint32_t s = Buildable(slot_, generation_))
        AddPart(slot_, generation_, tween.slot(), tween.generation(), pool().extra(s).seqEnd, true);
    return *this;
}

Sequence& Sequence::Append(Sequence nested) { return Append(nested.AsTween()); }

Sequence& Sequence::Join(Tween tween) {
    if (const uint32_t s = Buildable(slot_, generation_))
        AddPart(slot_, generation_, tween.slot(), tween.generation(), pool().extra(s).lastStart, true);
    return *this;
}

Sequence& Sequence::Join(Sequence nested) { return Join(nested.AsTween()); }

Sequence& Sequence::Insert(float at, Tween tween) {
    AddPart(slot_, generation_, tween.slot(), tween.generation(), at, true);
    return *this;
}

Sequence& Sequence::Insert(float at, Sequence nested) { return Insert(at, nested.AsTween()); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (const uint32_t s = Buildable(slot_, generation_)) {
        Extra& x = pool().extra(s);
        // No record is made for the gap, and lastStart stays, so a Join after it still starts with
        // the last part, not after the gap.
        x.seqEnd += std::max(0.f, seconds);
        SetDuration(pool().core(s), x.seqEnd);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    const uint32_t s = Buildable(slot_, generation_);
    if (!s || seconds <= 0) return *this;
    Pool& p = pool();
    // All starts move by the same amount, so the links stay in order; lastStart and the length
    // must move along with them.
    for (uint32_t child = p.extra(s).firstChild; child; child = p.extra(child).next) p.extra(child).start += seconds;
    Extra& x = p.extra(s);
    x.seqEnd += seconds;
    x.lastStart += seconds;
    SetDuration(p.core(s), x.seqEnd);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    const uint32_t s = Buildable(slot_, generation_);
    if (!s) return *this;
    // The callback has no length, so the sequence does not grow, and several appended in a row
    // keep their order.
    return InsertCallback(pool().extra(s).seqEnd, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback) {
    // Checked before allocating, because a callback record that could not be attached would stay
    // in the standalone list.
    if (!Buildable(slot_, generation_) || !callback) return *this;
    const uint32_t child = Allocate(Kind::Callback, nullptr, 0);
    pool().extra(child).onComplete = std::move(callback);
    // A time past the end lengthens the sequence: at 5 in a sequence of 3 seconds, the length
    // becomes 5.
    AddPart(slot_, generation_, child, pool().generation(child), at, false);
    return *this;
}
