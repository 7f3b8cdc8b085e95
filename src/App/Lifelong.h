#pragma once

#include <utility>

// The program's own instances, built in App on the main thread: each made on first use
// and kept for the whole run, like the services that use them (nothing is torn down
// before exit). One instance per type, whatever the arguments: the first call's build it,
// and a later call gets that same instance (a second, differently built one would
// silently stand beside the first).
template <class T>
T*& lifelongSlot()
{
    static T* slot = nullptr;
    return slot;
}

template <class T, class... Args>
T& lifelong(Args&&... args)
{
    T*& slot = lifelongSlot<T>();
    if (!slot)
        slot = new T(std::forward<Args>(args)...);
    return *slot;
}
