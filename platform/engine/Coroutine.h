#pragma once
// Frame-driven coroutines. A component member returning Coroutine is started with
// StartCoroutine(Routine()) and runs on that component's lifetime:
//
//   Coroutine Boot::Run() {
//       co_await WaitForSeconds(0.5f);                 // game time
//       co_await WaitForSecondsRealtime(5);            // real time, ignores time scale and clamping
//       co_await NextFrame();                          // after Update of the next frame
//       co_await EndOfFrame();                         // after this frame's render
//       co_await WaitUntil([this] { return ready; });  // checked now, then once per frame after Update
//       co_await LoadProfile();                        // another Coroutine, run inside this one
//       co_await SceneManager::LoadSceneAsync("GamePlay");  // any shared_ptr<Op> with isDone()
//   }
//
// The coroutine runs synchronously up to its first wait inside StartCoroutine. A wait entered
// during a frame is first checked on the next frame (EndOfFrame: at the end of this one). Only
// these awaitables can be awaited, so no coroutine ever suspends outside the scheduler.
// An exception leaving a nested coroutine reaches the one awaiting it; one leaving the outermost
// coroutine is logged as an error naming the owner, and that coroutine ends.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

struct CoroutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

// The predicate is kept inside the coroutine frame: waiting allocates nothing.
template <class F>
struct WaitUntil {
    explicit WaitUntil(F f) : predicate(std::move(f)) {}
    F predicate;
};
template <class F>
struct WaitWhile {
    explicit WaitWhile(F f) : predicate(std::move(f)) {}
    F predicate;
};

namespace coroutine_detail {
enum class WaitKind : uint8_t { None, Frame, Seconds, Realtime, EndOfFrame, Check };
using CheckFn = bool (*)(void*);
// Records where the coroutine of `task` stopped and what it waits for.
void SuspendOn(uint32_t task, std::coroutine_handle<> leaf, WaitKind kind, float seconds, CheckFn check,
               void* context) noexcept;
// Logs the exception in flight for the outermost coroutine of `task`.
void ReportUnhandled(uint32_t task) noexcept;
bool IsRunning(CoroutineHandle handle) noexcept;

template <class Test>
struct CheckAwaiter {
    Test test;
    bool await_ready() { return test(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        SuspendOn(h.promise().task, h, WaitKind::Check, 0, &Thunk, this);
    }
    void await_resume() const noexcept {}
    static bool Thunk(void* self) { return static_cast<CheckAwaiter*>(self)->test(); }
};
template <class Test>
CheckAwaiter(Test) -> CheckAwaiter<Test>;

struct SimpleAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        SuspendOn(h.promise().task, h, kind, seconds, nullptr, nullptr);
    }
    void await_resume() const noexcept {}
};

template <class Op>
concept DoneOperation = requires(const Op& op) {
    { op.isDone() } -> std::convertible_to<bool>;
};
}  // namespace coroutine_detail

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    // A coroutine never started is simply dropped.
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    // Scheduler use: hands over the frame.
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle h) : handle_(h) {}

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().parent = parent;
            return child;  // the nested coroutine starts at once, inside the same step
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
        NestedAwaiter(Handle h) : child(h) {}
        NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (auto parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

public:
    struct promise_type {
        uint32_t task = 0;
        Handle parent;
        std::exception_ptr error;

        Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept {
            if (parent) error = std::current_exception();
            else coroutine_detail::ReportUnhandled(task);
        }

        auto await_transform(WaitForSeconds w) const noexcept {
            return coroutine_detail::SimpleAwaiter{coroutine_detail::WaitKind::Seconds, w.seconds};
        }
        auto await_transform(WaitForSecondsRealtime w) const noexcept {
            return coroutine_detail::SimpleAwaiter{coroutine_detail::WaitKind::Realtime, w.seconds};
        }
        auto await_transform(NextFrame) const noexcept {
            return coroutine_detail::SimpleAwaiter{coroutine_detail::WaitKind::Frame, 0};
        }
        auto await_transform(EndOfFrame) const noexcept {
            return coroutine_detail::SimpleAwaiter{coroutine_detail::WaitKind::EndOfFrame, 0};
        }
        template <class F>
        auto await_transform(WaitUntil<F> w) const {
            return coroutine_detail::CheckAwaiter{[p = std::move(w.predicate)]() mutable -> bool { return p(); }};
        }
        template <class F>
        auto await_transform(WaitWhile<F> w) const {
            return coroutine_detail::CheckAwaiter{[p = std::move(w.predicate)]() mutable -> bool { return !p(); }};
        }
        // Web requests, scene loads: anything shared with bool isDone() const. Empty counts as done.
        template <coroutine_detail::DoneOperation Op>
        auto await_transform(std::shared_ptr<Op> op) const {
            return coroutine_detail::CheckAwaiter{[op = std::move(op)] { return !op || op->isDone(); }};
        }
        // Another coroutine started with StartCoroutine (on any component): waits until it ends.
        auto await_transform(CoroutineHandle other) const noexcept {
            return coroutine_detail::CheckAwaiter{[other] { return !coroutine_detail::IsRunning(other); }};
        }
        NestedAwaiter await_transform(Coroutine&& nested) const noexcept { return NestedAwaiter(nested.Release()); }
        NestedAwaiter await_transform(Coroutine& nested) const noexcept { return NestedAwaiter(nested.Release()); }
    };

private:
    Handle handle_;
};

class Component;

namespace Coroutines {
// Frame loop: after Update (frame and time waits, predicates, operations) …
void StepFrame();
// … and after render (EndOfFrame waits).
void StepEndOfFrame();
// Stops every coroutine of the component: the frames are destroyed and never resumed. The
// engine calls it when the component is disabled or destroyed or its object deactivated.
void StopAllOf(const Component* owner);
// Drops every coroutine (engine reset).
void Clear();
bool IsRunning(CoroutineHandle handle);
// Coroutines alive now (for tests and benchmarks).
int Count();
}  // namespace Coroutines
