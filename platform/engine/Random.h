#pragma once
// The one shared random generator. Seeded from the command line (--seed) so a headless run can be
// replayed; unseeded runs start from the machine's entropy.
//
// Range rules the game relies on:
//   Range(int a, int b)     uniform in [a, b): the upper end is never drawn; a == b gives a.
//                            With a > b the roles swap: uniform in (b, a].
//   Range(float a, float b) uniform in [a, b]: both ends can come up; a > b draws between b and a.
#include <cstdint>

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    // Uniform in [0, 1], both ends possible.
    static float value();
    // Raw 32 bits, for callers that build their own draws.
    static uint32_t NextUInt();
};
