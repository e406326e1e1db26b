#pragma once

#include "support/numbers.hpp"

#include <bit>
#include <cstddef>
#include <limits>
#include <vector>

namespace sim {

/// Values under a few numbers out of a range too wide for a list, such as serials. It is a hash
/// table of one allocation that cannot be iterated, so no result can depend on its layout.
template <class Value>
class SparseTable {
public:
    /// For at most `max_keys` keys, all below 2^64 - 1.
    explicit SparseTable(std::size_t max_keys) : slots_(std::bit_ceil(2 * max_keys + 1)) {}

    /// The value under `key`, which starts as `Value{}`.
    Value& entry(u64 key) {
        Slot& slot = slots_[slot_for(key)];
        slot.key = key;
        return slot.value;
    }

    /// The value under `key`, or `Value{}` if there is none.
    const Value& operator[](u64 key) const { return slots_[slot_for(key)].value; }

private:
    static constexpr u64 VACANT = std::numeric_limits<u64>::max();

    struct Slot {
        u64 key = VACANT;
        Value value{};
    };

    /// The slot that holds `key`, or the vacant one where it belongs.
    std::size_t slot_for(u64 key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = (key * 0x9E3779B97F4A7C15 >> 32) & mask;
        while (slots_[slot].key != key && slots_[slot].key != VACANT) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    std::vector<Slot> slots_;
};

} // namespace sim
