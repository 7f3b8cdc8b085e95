#pragma once

// A set of lambdas called as one: handed to std::visit, each alternative of a
// variant goes to the lambda that takes it, and an alternative none takes does not
// compile (a new kind of outcome cannot be forgotten where outcomes are told apart).
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
