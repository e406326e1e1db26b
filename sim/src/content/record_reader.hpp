#pragma once

// Reads parsed TOML into typed values, records by their field tables. Each `read(value, target)`
// fills `target`, or tells what the first thing is that does not fit.

#include "content/value.hpp"
#include "json/fields.hpp"
#include "support/numbers.hpp"

#include <algorithm>
#include <concepts>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim::content {

/// A value that does not fit what it is read into.
struct Misfit {
    std::string problem;
    std::string path; ///< from the value being read down to the bad one: `['rifles'].cost`

    /// The same misfit, as seen from the table or the array that holds the value.
    std::unexpected<Misfit> under_key(std::string_view key) const;
    std::unexpected<Misfit> in_element(const Value& element, std::size_t position) const;

    std::string text() const;
};

using Fit = std::expected<void, Misfit>;

namespace detail {

std::unexpected<Misfit> wrong_type(const Value& value, std::string_view expected);

std::expected<i64, Misfit> read_integer(const Value& value, i64 min, i64 max);

/// The position among `names` of the one that `value` gives.
std::expected<std::size_t, Misfit> read_name(const Value& value,
                                             std::span<const std::string_view> names);

/// A field of one record being read, whatever its type.
struct Slot {
    std::string_view name;
    bool has_default = false;
    std::function<Fit(const Value&)> read;
};

Fit read_slots(const Value& value, std::string_view record, std::span<const Slot> slots);

} // namespace detail

Fit read(const Value& value, std::string& text);
Fit read(const Value& value, bool& flag);

template <std::integral Int>
Fit read(const Value& value, Int& number) {
    using Limits = std::numeric_limits<Int>;
    constexpr u64 MAX = std::min<u64>(Limits::max(), std::numeric_limits<i64>::max());
    const auto integer = detail::read_integer(value, Limits::min(), MAX);
    if (!integer) {
        return std::unexpected(integer.error());
    }
    number = static_cast<Int>(*integer);
    return {};
}

template <json::Enumeration Enum>
Fit read(const Value& value, Enum& choice) {
    const auto position = detail::read_name(value, json::value_names<Enum>);
    if (!position) {
        return std::unexpected(position.error());
    }
    choice = static_cast<Enum>(*position);
    return {};
}

template <class Element>
Fit read(const Value& value, std::vector<Element>& list) {
    const auto* array = value.as<Array>();
    if (!array) {
        return detail::wrong_type(value, "an array");
    }
    for (const Value& element : *array) {
        if (const Fit fit = read(element, list.emplace_back()); !fit) {
            return fit.error().in_element(element, list.size() - 1);
        }
    }
    return {};
}

template <class Mapped>
Fit read(const Value& value, std::map<std::string, Mapped>& map) {
    const auto* table = value.as<Table>();
    if (!table) {
        return detail::wrong_type(value, "a table");
    }
    for (const auto& [key, element] : *table) {
        if (const Fit fit = read(element, map[key]); !fit) {
            return fit.error().under_key(key);
        }
    }
    return {};
}

/// Reads a record from a table, whose other keys are skipped, or from an array of its fields in
/// declared order. The value of each field goes into `target_for(member)`.
template <json::Record T>
Fit read_record(const Value& value, T& record, auto target_for) {
    constexpr const auto& TABLE = json::fields<T>;
    std::array<detail::Slot, TABLE.SIZE> slots;
    auto slot = slots.begin();
    TABLE.for_each([&](const auto& field) {
        auto& target = target_for(record.*field.member);
        *slot++ = {field.name, field.has_default,
                   [&target](const Value& given) { return read(given, target); }};
    });
    return detail::read_slots(value, TABLE.name, slots);
}

template <json::Record T>
Fit read(const Value& value, T& record) {
    return read_record(value, record, std::identity{});
}

} // namespace sim::content
