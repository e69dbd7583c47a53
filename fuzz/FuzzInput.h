#pragma once
// Shared bits of the fuzz targets: the input as text, and a quiet log (the readers log every bad
// cell; echoing that to stderr would swamp the fuzzer's own output).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Debug.h"

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Logging stays on, so the paths that build log text run too; only the echo and the capture go.
inline void FuzzQuietLog() {
    Debug::SetEnabled(true);
    Debug::SetEchoToStderr(false);
    Debug::ClearCaptured();
}

// A broken promise of the code under test: report it and abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
