#pragma once

#include "bindings/values.hpp"
#include "support/numbers.hpp"

#include <ranges>

namespace quorvel {

/// Unsigned 64-bit numbers as ints with the same bits, in order.
template <std::ranges::sized_range Numbers>
    requires std::convertible_to<std::ranges::range_value_t<Numbers>, sim::u64>
bindings::PackedInt64Array packed_i64(const Numbers& numbers) {
    bindings::PackedInt64Array array;
    array.resize(std::ranges::size(numbers));
    std::ranges::transform(numbers, array.items().begin(),
                           [](sim::u64 number) { return static_cast<std::int64_t>(number); });
    return array;
}

} // namespace quorvel
