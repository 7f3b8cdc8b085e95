#pragma once

#include <cstdlib>
#include <memory>

// An xcb reply (malloc'ed by xcb) that frees itself.
template <class T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
XcbReply<T> xcbReply(T* raw)
{
    return XcbReply<T>(raw, &std::free);
}
