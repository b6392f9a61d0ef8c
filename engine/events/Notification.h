#pragma once

#include "engine/events/ListenerList.h"

namespace simmer {

// A class-wide notification. Game classes keep theirs in a RunLocal holder so
// that every run starts with no subscribers.
template <class... Args>
class Notification {
public:
    using Function = typename ListenerList<Args...>::Function;

    ListenerId Subscribe(Function function) { return list_.Add(std::move(function)); }
    ListenerId Subscribe(const Object* owner, Function function) {
        return list_.Add(owner, std::move(function));
    }
    template <class T>
    ListenerId Subscribe(T* target, void (T::*method)(Args...)) {
        return list_.Add(target, method);
    }
    bool Unsubscribe(ListenerId id) { return list_.Remove(id); }
    template <class T>
    bool Unsubscribe(T* target, void (T::*method)(Args...)) {
        return list_.Remove(target, method);
    }
    bool HasSubscribers() const { return list_.Count() > 0; }
    std::size_t SubscriberCount() const { return list_.Count(); }

    template <class... A>
    void Raise(A&&... args) const {
        list_.Invoke(args...);
    }

private:
    ListenerList<Args...> list_;
};

}  // namespace simmer
