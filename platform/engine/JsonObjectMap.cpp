/*
 * Computes the keyed 64-bit hash that JsonObjectMap uses to place member names. The name is
 * absorbed eight bytes at a time into four words seeded from the key, then three closing rounds
 * mix them into the result.
 */
#include "platform/engine/JsonObjectMap.h"

#include <random>

namespace {
struct SipKey {
    uint64_t k0, k1;
};

// Drawn on first use and then fixed, because the map keeps hashes in its slots and compares later
// lookups with them.
const SipKey& Key() {
    static const SipKey key = [] {
        std::random_device rd;
        auto draw = [&] { return (static_cast<uint64_t>(rd()) << 32) ^ rd(); };
        return SipKey{draw(), draw()};
    }();
    return key;
}

inline uint64_t Rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
    uint64_t v0, v1, v2, v3;
    void Round() {
        v0 += v1; v1 = Rotl(v1, 13); v1 ^= v0; v0 = Rotl(v0, 32);
        v2 += v3; v3 = Rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = Rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = Rotl(v1, 17); v1 ^= v2; v2 = Rotl(v2, 32);
    }
    void Absorb(uint64_t m) {
        v3 ^= m;
        Round();
        v0 ^= m;
    }
};
}  // namespace

uint64_t JsonKeyHash(std::string_view key) {
    const SipKey& k = Key();
    SipState s{0x736f6d6570736575ULL ^ k.k0, 0x646f72616e646f6dULL ^ k.k1, 0x6c7967656e657261ULL ^ k.k0,
               0x7465646279746573ULL ^ k.k1};
    const auto* p = reinterpret_cast<const unsigned char*>(key.data());
    const size_t whole = key.size() & ~size_t{7};
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t m = 0;
        for (int b = 0; b < 8; ++b) m |= static_cast<uint64_t>(p[i + b]) << (8 * b);
        s.Absorb(m);
    }
    // The last word carries the length in its top byte and the leftover bytes below: 11 bytes
    // leave three, at bits 0, 8 and 16.
    uint64_t last = static_cast<uint64_t>(key.size()) << 56;
    for (size_t i = whole; i < key.size(); ++i) last |= static_cast<uint64_t>(p[i]) << (8 * (i - whole));
    s.Absorb(last);
    s.v2 ^= 0xff;
    s.Round();
    s.Round();
    s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
