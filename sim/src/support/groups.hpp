#pragma once

#include "support/id.hpp"
#include "support/numbers.hpp"

#include <numeric>
#include <span>
#include <vector>

namespace sim {

/// A list of values for each key, all in one block: a counting sort, so that building it takes
/// linear time and two allocations however many keys there are.
template <class Key, class Value>
class Groups {
public:
    Groups() = default;

    /// `list(add)` calls `add(key, value)` for every value, in the order each group is to have.
    /// It runs twice, to count and to fill, and must give the same keys both times.
    Groups(std::size_t key_count, auto list) : key_count_(key_count), starts_(key_count + 2) {
        // Counts go two places up. After the sum, entry key + 1 is where its group begins; filling
        // moves that on to where the next group begins, which is the entry's final meaning.
        list([&](Subscript<Key> key, const Value&) { ++starts_[key.within(key_count) + 2]; });
        std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
        values_.resize(starts_.back());
        list([&](Subscript<Key> key, const Value& value) {
            values_[starts_[key.index + 1]++] = value;
        });
    }

    std::span<const Value> operator[](Subscript<Key> key) const {
        const std::size_t index = key.within(key_count_);
        return {values_.data() + starts_[index], values_.data() + starts_[index + 1]};
    }

    friend bool operator==(const Groups&, const Groups&) = default;

private:
    std::size_t key_count_ = 0;
    std::vector<u32> starts_;
    std::vector<Value> values_;
};

} // namespace sim
