#pragma once

#include <utility>

// The program's own instances, built in App: each made on first use and kept for the
// whole run, like the services that use them (nothing is torn down before exit).
template <class T, class... Args>
T& lifelong(Args&&... args)
{
    static T* instance = new T(std::forward<Args>(args)...);
    return *instance;
}
