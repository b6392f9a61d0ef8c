#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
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

// Calls the member function a key names on its target.
template <class T, class... Args>
void CallMethod(const MethodKey& key, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, key.bytes.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(key.target))->*method)(args...);
}
}  // namespace detail

// An ordered list of callables. A call walks the listeners registered when it
// began, in order, skipping those whose target object has been destroyed;
// listeners added or removed during a call take effect for the next one.
template <class... Args>
class ListenerList {
public:
    using Function = std::function<void(Args...)>;

private:
    using MethodCall = void (*)(const detail::MethodKey&, Args...);
    struct Listener {
        ListenerId id;
        std::shared_ptr<ObjectLife> life;
        detail::MethodKey key;
        Function function;
        MethodCall method = nullptr;  // a member function listener calls this instead
    };

public:
    // The listeners as they were when a call began: holding one keeps them
    // for the call while listeners change (copy on write). Counted without
    // atomics, which cost more than the rest of a call: listeners run on the
    // engine's one thread.
    class Snapshot {
    public:
        Snapshot() = default;
        Snapshot(const Snapshot& other) noexcept : block_(other.block_) {
            if (block_) ++block_->holders;
        }
        Snapshot(Snapshot&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
        Snapshot& operator=(Snapshot other) noexcept {
            std::swap(block_, other.block_);
            return *this;
        }
        ~Snapshot() {
            if (block_ && --block_->holders == 0) delete block_;
        }
        explicit operator bool() const { return block_ != nullptr; }
        const std::vector<Listener>& operator*() const { return block_->listeners; }

    private:
        friend class ListenerList;
        struct Block {
            std::size_t holders = 1;
            std::vector<Listener> listeners;
        };
        explicit Snapshot(Block* adopted) noexcept : block_(adopted) {}
        Block* block_ = nullptr;
    };

    ListenerId Add(Function function) { return Insert(nullptr, {}, std::move(function)); }

    // A listener that is skipped (and dropped) once `owner` is destroyed.
    ListenerId Add(const Object* owner, Function function) {
        return Insert(owner, {}, std::move(function));
    }

    // Called through its key: a target and a member function do not fit a
    // std::function without a heap block of their own.
    template <class T>
    ListenerId Add(T* target, void (T::*method)(Args...)) {
        return Insert(target, detail::MakeMethodKey(target, method), nullptr, &detail::CallMethod<T, Args...>);
    }

    bool Remove(ListenerId id) {
        return RemoveWhere([id](const Listener& l) { return l.id == id; });
    }
    template <class T>
    bool Remove(T* target, void (T::*method)(Args...)) {
        auto key = detail::MakeMethodKey(target, method);
        return RemoveWhere([&key](const Listener& l) { return l.key == key; });
    }
    void Clear() { listeners_ = Snapshot(); }
    std::size_t Count() const { return listeners_ ? (*listeners_).size() : 0; }

    template <class... A>
    void Invoke(A&&... args) const {
        InvokeSnapshot(Listeners(), args...);
    }

    // The listeners as they are now, to call later in this call.
    Snapshot Listeners() const { return listeners_; }

    template <class... A>
    static void InvokeSnapshot(const Snapshot& snapshot, A&&... args) {
        if (!snapshot) return;
        for (const Listener& l : *snapshot) {
            if (l.life && !l.life->target) continue;
            try {
                if (l.method) {
                    l.method(l.key, args...);
                } else {
                    l.function(args...);
                }
            } catch (const std::exception& e) {
                detail::LogListenerException(e.what());
            }
        }
    }

private:
    ListenerId Insert(const Object* owner, detail::MethodKey key, Function function, MethodCall method = nullptr) {
        ListenerId id = detail::NextListenerId();
        Writable().push_back({id, owner ? owner->Life() : nullptr, key, std::move(function), method});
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
        using Block = typename Snapshot::Block;
        if (!listeners_) {
            listeners_ = Snapshot(new Block);
        } else if (listeners_.block_->holders > 1) {
            listeners_ = Snapshot(new Block{1, listeners_.block_->listeners});
        }
        auto& list = listeners_.block_->listeners;
        // Drop listeners whose owner is gone so lists do not grow without bound.
        std::erase_if(list, [](const Listener& l) { return l.life && !l.life->target; });
        return list;
    }

    Snapshot listeners_;
};

}  // namespace simmer
