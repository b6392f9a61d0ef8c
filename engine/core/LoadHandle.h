#pragma once

#include <coroutine>
#include <memory>

namespace simmer {

// The progress of an asynchronous engine operation (a scene load or unload).
// A routine can `co_await` it; it resumes once the operation is done.
class LoadHandle {
public:
    struct State {
        bool done = false;
        bool succeeded = false;
    };

    LoadHandle() : state_(std::make_shared<State>()) {}
    explicit LoadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsDone() const { return state_->done; }
    bool Succeeded() const { return state_->succeeded; }
    const std::shared_ptr<State>& GetState() const { return state_; }

    void Complete(bool succeeded) {
        state_->done = true;
        state_->succeeded = succeeded;
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace simmer
