#pragma once

#include <cstddef>
#include <memory>

namespace simmer {

// Class-wide state of game code (registry tables, caches, static notifications)
// lives in RunLocal holders: each run (one Engine) gets a fresh value, created
// on first use and destroyed when the run ends, so no state leaks between runs.
namespace detail {
struct RunLocalSlot {
    virtual ~RunLocalSlot() = default;
};
std::size_t NextRunLocalId();
std::unique_ptr<RunLocalSlot>& CurrentRunLocalSlot(std::size_t id);
}  // namespace detail

template <class T>
class RunLocal {
public:
    RunLocal() : id_(detail::NextRunLocalId()) {}
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& Get() const {
        auto& slot = detail::CurrentRunLocalSlot(id_);
        if (!slot) slot = std::make_unique<Holder>();
        return static_cast<Holder&>(*slot).value;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

private:
    struct Holder final : detail::RunLocalSlot {
        T value{};
    };
    std::size_t id_;
};

}  // namespace simmer
