#pragma once
// Holds engine-wide state that is built before main and never torn down, so objects freed by
// other static destructors at exit never reach a destroyed table.
#include <utility>

template <class T>
union NoDestroy {
    T value;
    constexpr NoDestroy() : value() {}
    ~NoDestroy() {}
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
};
