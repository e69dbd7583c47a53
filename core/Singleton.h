#pragma once
// The plain-object form of the service accessor: one T, made with its parameterless
// constructor on first use and kept for the rest of the run.
#include <memory>

template <class T>
class Singleton {
public:
    static T* instance() {
        if (!singleton) singleton = std::make_unique<T>();
        return singleton.get();
    }
    static T* Instance() { return instance(); }

protected:
    static inline std::unique_ptr<T> singleton;
};
