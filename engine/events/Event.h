#pragma once

#include "engine/events/ListenerList.h"

namespace simmer {

// A multicast event with zero or one argument. Authored listeners (bound from
// scene data, each with a target) run first, then listeners added in code.
template <class... Args>
class Event {
public:
    using Function = typename ListenerList<Args...>::Function;

    // Authored binding: `call` runs while `target` lives.
    void Bind(const Object* target, Function call) { authored_.Add(target, std::move(call)); }
    std::size_t AuthoredCount() const { return authored_.Count(); }
    // Drops the authored bindings, for data that replaces them.
    void ClearAuthored() { authored_.Clear(); }

    ListenerId AddListener(Function function) { return code_.Add(std::move(function)); }
    ListenerId AddListener(const Object* owner, Function function) {
        return code_.Add(owner, std::move(function));
    }
    template <class T>
    ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        return code_.Add(target, method);
    }
    bool RemoveListener(ListenerId id) { return code_.Remove(id); }
    template <class T>
    bool RemoveListener(T* target, void (T::*method)(Args...)) {
        return code_.Remove(target, method);
    }
    // Removes the listeners added in code; authored ones stay.
    void RemoveAllListeners() { code_.Clear(); }
    std::size_t ListenerCount() const { return authored_.Count() + code_.Count(); }

    // Both lists are fixed when the call begins: an authored listener that
    // changes the code listeners affects the next call only.
    template <class... A>
    void Invoke(A&&... args) const {
        auto authored = authored_.Listeners();
        auto code = code_.Listeners();
        ListenerList<Args...>::InvokeSnapshot(authored, args...);
        ListenerList<Args...>::InvokeSnapshot(code, args...);
    }

private:
    ListenerList<Args...> authored_;
    ListenerList<Args...> code_;
};

}  // namespace simmer
