/*
 * Wraps a callable by constructing it in an inline buffer and pointing ops_ at a static table of
 * functions that know its real type. Calls, moves and destruction go through that table, so no
 * virtual class is needed. A null ops_ means empty, and the buffer then holds no live object;
 * construction, moving and Reset keep the two in step.
 */
#pragma once
// A move-only callable stored in a fixed buffer inside the object, so keeping a callback in a
// pooled tween or coroutine record never touches the heap. A callable that does not fit is a
// compile error (capture a pointer or a Ref instead of a big object).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Excluding InlineFunction itself keeps moves on the move constructor instead of nesting one
    // wrapper inside another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        Emplace<D>(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this check a self-move would destroy the callable and then find nothing to move.
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Must not be called while empty: ops_ is dereferenced unchecked. The cast lets a const
    // wrapper run a callable that changes its own captured state.
    R operator()(Args... args) const { return ops_->invoke(const_cast<void*>(static_cast<const void*>(buf_)), std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (ops_) {
            ops_->destroy(buf_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class D>
    static constexpr Ops kOps = {
        [](void* p, Args&&... args) -> R { return (*static_cast<D*>(p))(std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            // The source object ends here, so MoveFrom has to clear the source's ops_ or it would
            // be destroyed twice.
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };

    template <class D, class F>
    void Emplace(F&& f) {
        static_assert(sizeof(D) <= Capacity, "callable too big for InlineFunction: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callable must be nothrow movable");
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function or null pointer stays empty
        }
        ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }

    // Expects this object to be empty, since buf_ is overwritten without destroying what it held;
    // an empty source leaves it empty.
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.buf_, buf_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buf_[Capacity];
    const Ops* ops_ = nullptr;
};
