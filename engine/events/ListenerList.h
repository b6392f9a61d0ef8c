#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace simmer {

using ListenerId = std::uint64_t;

namespace detail {
void LogListenerException(const char* what);
ListenerId NextListenerId();

// Identifies a (target, member function) pair so that it can be removed again.
struct MethodKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> bytes{};
    bool operator==(const MethodKey&) const = default;
};
template <class M>
MethodKey MakeMethodKey(const void* target, M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
    MethodKey key;
    key.target = target;
    std::memcpy(key.bytes.data(), &method, sizeof(M));
    return key;
}
}  // namespace detail

// An ordered list of callables. A call walks the listeners registered when it
// began, in order, skipping those whose target object has been destroyed;
// listeners added or removed during a call take effect for the next one.
template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args...)>;

    ListenerId Add(Function function) { return Insert(nullptr, {}, std::move(function)); }

    // A listener that is skipped (and dropped) once `owner` is destroyed.
    ListenerId Add(const Object* owner, Function function) {
        return Insert(owner, {}, std::move(function));
    }

    template <class T>
    ListenerId Add(T* target, void (T::*method)(Args...)) {
        return Insert(target, detail::MakeMethodKey(target, method),
                      [target, method](Args... args) { (target->*method)(args...); });
    }

    bool Remove(ListenerId id) {
        return RemoveWhere([id](const Listener& l) { return l.id == id; });
    }
    template <class T>
    bool Remove(T* target, void (T::*method)(Args...)) {
        auto key = detail::MakeMethodKey(target, method);
        return RemoveWhere([&key](const Listener& l) { return l.key == key; });
    }
    void Clear() { listeners_.reset(); }
    std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }

    template <class... A>
    void Invoke(A&&... args) const {
        InvokeSnapshot(Snapshot(), args...);
    }

    // The listeners as they are now; holding it keeps them for one call while
    // listeners change (copy on write).
    auto Snapshot() const { return std::shared_ptr<const std::vector<Listener>>(listeners_); }

    template <class S, class... A>
    static void InvokeSnapshot(const S& snapshot, A&&... args) {
        if (!snapshot) return;
        for (const Listener& l : *snapshot) {
            if (l.life && !l.life->target) continue;
            try {
                l.function(args...);
            } catch (const std::exception& e) {
                detail::LogListenerException(e.what());
            }
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<ObjectLife> life;
        detail::MethodKey key;
        Function function;
    };

    ListenerId Insert(const Object* owner, detail::MethodKey key, Function function) {
        ListenerId id = detail::NextListenerId();
        Writable().push_back({id, owner ? owner->Life() : nullptr, key, std::move(function)});
        return id;
    }

    template <class Pred>
    bool RemoveWhere(Pred pred) {
        if (!listeners_) return false;
        auto& list = Writable();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (pred(*it)) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    // Copy on write: a call in progress keeps its own snapshot.
    std::vector<Listener>& Writable() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Listener>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        }
        // Drop listeners whose owner is gone so lists do not grow without bound.
        std::erase_if(*listeners_, [](const Listener& l) { return l.life && !l.life->target; });
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace simmer
