#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value, or the error that prevented it. The error keeps its kind and cause up to
// whoever reports it (the panel's log, the CLI's exit code, a line on standard error).
template <class T, class E>
class Expected {
    static_assert(!std::is_same_v<T, E>, "a value and an error of one type cannot be told apart");

public:
    Expected(T value) : m_value(std::move(value)) {}
    Expected(E error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(m_value); }
    T&& value() && { return std::get<T>(std::move(m_value)); }
    const E& error() const { return std::get<E>(m_value); }

private:
    std::variant<T, E> m_value;
};
