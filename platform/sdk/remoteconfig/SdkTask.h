#pragma once
// An asynchronous operation of an SDK stand-in. It is awaitable from a coroutine (it has isDone),
// and its work is advanced on the main thread whenever someone asks whether it is done, so no
// worker thread and no lock is involved.
#include <functional>
#include <memory>
#include <string>
#include <variant>

enum class SdkTaskStatus { Running, Completed, Canceled, Faulted };

template <class T = std::monostate>
class SdkTask {
public:
    // `step` is called from isDone() while the task runs; it finishes the task through Complete/Fault.
    explicit SdkTask(std::function<void(SdkTask&)> step = {}) : step_(std::move(step)) {}

    static std::shared_ptr<SdkTask> Completed(T value = {}) {
        auto t = std::make_shared<SdkTask>();
        t->Complete(std::move(value));
        return t;
    }
    static std::shared_ptr<SdkTask> Faulted(std::string why) {
        auto t = std::make_shared<SdkTask>();
        t->Fault(std::move(why));
        return t;
    }

    bool isDone() const {
        if (status_ == SdkTaskStatus::Running && step_) step_(const_cast<SdkTask&>(*this));
        return status_ != SdkTaskStatus::Running;
    }
    SdkTaskStatus status() const { return status_; }
    bool IsCanceled() const { return status_ == SdkTaskStatus::Canceled; }
    bool IsFaulted() const { return status_ == SdkTaskStatus::Faulted; }
    bool IsCompletedSuccessfully() const { return status_ == SdkTaskStatus::Completed; }
    const std::string& error() const { return error_; }
    const T& result() const { return result_; }

    void Complete(T value = {}) { Finish(SdkTaskStatus::Completed, std::move(value), {}); }
    void Fault(std::string why) { Finish(SdkTaskStatus::Faulted, {}, std::move(why)); }

private:
    void Finish(SdkTaskStatus s, T value, std::string why) {
        if (status_ != SdkTaskStatus::Running) return;
        status_ = s;
        result_ = std::move(value);
        error_ = std::move(why);
        step_ = nullptr;
    }

    SdkTaskStatus status_ = SdkTaskStatus::Running;
    T result_{};
    std::string error_;
    std::function<void(SdkTask&)> step_;
};
