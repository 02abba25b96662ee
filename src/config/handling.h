// The instance that the framework's callbacks reach. They carry no context,
// so a class that takes one keeps its live instance class-wide: the newest
// built, until it goes; null when there is none.
#pragma once

template <typename T>
class Handling {
public:
    void take(T* instance) { live = instance; }
    // An older instance that goes leaves the newer one in place.
    void forget(const T* instance) {
        if (live == instance) live = nullptr;
    }
    // What a callback does: the live instance's member, or nothing without one.
    template <typename... Params, typename... Args>
    void call(void (T::*member)(Params...), Args... args) const {
        if (live) (live->*member)(args...);
    }
    operator T*() const { return live; }

private:
    T* live = nullptr;
};
