#pragma once

#include "support/stop.hpp"

#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

namespace sim {

/// An identifier: a number that converts to nothing and compares only with its own kind.
template <class Tag, std::unsigned_integral Number>
struct Id {
    Number value = 0;

    /// Keeps the low bits of `number`.
    static constexpr Id from(std::integral auto number) { return {static_cast<Number>(number)}; }

    friend constexpr auto operator<=>(Id, Id) = default;
};

template <class Tag, class Number>
constexpr std::size_t index_of(Id<Tag, Number> id) {
    return id.value;
}

template <class Enum>
    requires std::is_enum_v<Enum>
constexpr std::size_t index_of(Enum value) {
    return static_cast<std::size_t>(value);
}

/// A subscript together with the place where it was written. `operator[]` cannot take a default
/// argument, so the implicit conversion to this type captures the caller's position instead.
template <class Key>
struct Subscript {
    constexpr Subscript(Key key, std::source_location caller = std::source_location::current())
        : index(index_of(key)), where(caller) {}

    /// The index, if a list of `size` entries has it; otherwise a `Stop`.
    constexpr std::size_t within(std::size_t size) const {
        if (index >= size) [[unlikely]] {
            stop_out_of_range(index, size, where);
        }
        return index;
    }

    std::size_t index;
    std::source_location where;
};

/// A list whose positions are the values of `Key`, an `Id` or an enumeration.
/// Any other subscript does not compile; one out of range stops the call, in every build.
template <class Key, class T>
class IdList {
public:
    using value_type = T;

    IdList() = default;
    explicit IdList(std::size_t size) : items_(size) {}
    IdList(std::size_t size, const T& value) : items_(size, value) {}
    IdList(std::initializer_list<T> items) : items_(items) {}
    explicit IdList(std::vector<T> items) : items_(std::move(items)) {}

    decltype(auto) operator[](Subscript<Key> key) { return items_[key.within(size())]; }
    decltype(auto) operator[](Subscript<Key> key) const { return items_[key.within(size())]; }

    bool contains(Key key) const { return index_of(key) < size(); }

    /// Every identifier of the list, ascending.
    auto ids() const {
        return std::views::iota(std::size_t{0}, size()) |
               std::views::transform([](std::size_t index) { return Key::from(index); });
    }

    /// The identifier that the next appended entry gets.
    Key next_id() const { return Key::from(size()); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void reserve(std::size_t capacity) { items_.reserve(capacity); }
    void push_back(T item) { items_.push_back(std::move(item)); }

    template <class... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        return items_.emplace_back(std::forward<Arguments>(arguments)...);
    }

    friend bool operator==(const IdList&, const IdList&) = default;

private:
    std::vector<T> items_;
};

} // namespace sim
