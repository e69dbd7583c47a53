#pragma once
// Base of everything that lives in a scene (game objects and components), and Ref<T>, the weak
// handle that reads as empty once its object is destroyed.
//
// Every Object takes a slot in one process-wide table; a slot carries a generation that grows each
// time the slot is freed, so a Ref {slot, generation} to a dead object never resolves again, even
// after the slot is reused. Destroy() is deferred (the memory lives until the end of the frame)
// but the object reads as destroyed at once.
#include <cstdint>
#include <string>
#include <type_traits>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // False from the moment Destroy() is called.
    bool IsAlive() const { return !destroyed_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Deferred destroy: reads as destroyed now, freed after the frame's updates and callbacks.
    // Destroying a component removes just that component; a game object takes its children along.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
    // Moves a top-level game object (or a component's object) out of its scene so scene loads keep it.
    static void DontDestroyOnLoad(Object* obj);

    // Resolve a {slot, generation} pair; nullptr when the object is gone or being destroyed.
    static Object* Resolve(uint32_t slot, uint32_t generation);

    // Objects freed so far. While it has not changed no object's memory was released, so a
    // pointer resolved earlier can still be read (check IsAlive()); hot loops cache lookups so.
    static uint64_t freedCount() { return freedCount_; }

protected:
    // Called by Destroy()/DestroyImmediate() before the object reads as dead.
    virtual void OnDestroyRequested() {}

private:
    friend class ObjectTable;
    friend class World;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyed_ = false;
    inline static uint64_t freedCount_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) { slot_ = obj->slot(); generation_ = obj->generation(); }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!slot_) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Same object (both empty counts as equal).
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
