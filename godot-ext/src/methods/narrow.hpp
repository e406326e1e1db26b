#pragma once

// How an engine int becomes what it names. Integers keep their low bits, so 65539 given for a
// country is country 3 and -1 is the largest identifier of its width; a test of the sign, where a
// method has one, comes before.

#include "support/id.hpp"

#include <concepts>
#include <cstdint>
#include <optional>

namespace quorvel {

template <class T>
struct Narrowing;

template <std::unsigned_integral Number>
struct Narrowing<Number> {
    static constexpr Number from(std::int64_t value) { return static_cast<Number>(value); }
};

template <class Tag, class Number>
struct Narrowing<sim::Id<Tag, Number>> {
    static constexpr sim::Id<Tag, Number> from(std::int64_t value) {
        return sim::Id<Tag, Number>::from(value);
    }
};

/// The low bits of `value`, as an identifier or an unsigned number.
template <class T>
constexpr T narrow(std::int64_t value) {
    return Narrowing<T>::from(value);
}

/// None for a negative value, else the value narrowed.
template <class T>
constexpr std::optional<T> narrow_unless_negative(std::int64_t value) {
    return value < 0 ? std::nullopt : std::optional<T>(narrow<T>(value));
}

/// Negative values count as 0.
constexpr std::int64_t at_least_zero(std::int64_t value) {
    return value < 0 ? 0 : value;
}

/// An identifier as an engine int, or -1 for none.
template <class Tag, class Number>
constexpr std::int64_t id_or_none(std::optional<sim::Id<Tag, Number>> id) {
    return id ? std::int64_t{id->value} : -1;
}

} // namespace quorvel
