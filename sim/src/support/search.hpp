#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <vector>

namespace sim {

/// The position of the first item whose `key` equals `value`.
template <std::ranges::random_access_range Items, class Key = std::identity>
std::optional<std::size_t> position_of(const Items& items, const auto& value, Key key = {}) {
    const auto found = std::ranges::find(items, value, key);
    if (found == std::ranges::end(items)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - std::ranges::begin(items));
}

/// Whether some item's `key` equals `value`.
template <std::ranges::forward_range Items, class Key = std::identity>
bool contains(const Items& items, const auto& value, Key key = {}) {
    return std::ranges::find(items, value, key) != std::ranges::end(items);
}

/// Leaves each value once, in ascending order.
template <class T>
void sort_and_deduplicate(std::vector<T>& values) {
    std::ranges::sort(values);
    values.erase(std::ranges::unique(values).begin(), values.end());
}

/// The record with this `id` in a list of ascending identifiers, or null.
template <std::ranges::contiguous_range Records>
auto* find_serial(Records& records, auto id) {
    const auto found = std::ranges::lower_bound(records, id, {}, &Records::value_type::id);
    return found != records.end() && found->id == id ? &*found : nullptr;
}

} // namespace sim
