#pragma once

// A parsed TOML text, in a form of our own, so that only the parser knows the TOML library.

#include "support/numbers.hpp"

#include <compare>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace sim::content {

struct Value;

/// Keys stand in ascending byte order, which decides the error that is met first.
using Table = std::map<std::string, Value, std::less<>>;

/// A date, a time or both. No field takes one, so it is only compared and reported.
struct DateTime {
    std::string text; ///< the same for every way of writing the value

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// The key by which packs address the entries of an array.
inline constexpr std::string_view ID_KEY = "id";

/// Values in order. Those that are tables with an `id`, its entries, can be found and removed in
/// logarithmic time, however many merges the array goes through. An entry's `id` must not change.
class Array {
public:
    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }
    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }

    void push_back(Value value);

    /// The first entry with this id, or null.
    Table* find_entry(const Value& id);

    /// Deletes the first entry with this id, if there is one.
    void remove_entry(const Value& id);

    friend std::partial_ordering operator<=>(const Array& a, const Array& b);
    friend bool operator==(const Array& a, const Array& b) { return std::is_eq(a <=> b); }

private:
    using Position = std::list<Value>::iterator;
    /// Entries with equal ids stand in the order of the array.
    using Index = std::multimap<std::reference_wrapper<const Value>, Position, std::less<>>;

    Index::iterator first_with(const Value& id);
    void add_to_index(Position element);

    std::list<Value> elements_;
    std::unique_ptr<Index> index_; ///< built by the first search; most arrays see none
};

struct Value {
    std::variant<std::string, i64, double, bool, DateTime, Array, Table> data;

    /// The value if it is of this kind, else null.
    template <class Kind>
    Kind* as() {
        return std::get_if<Kind>(&data);
    }
    template <class Kind>
    const Kind* as() const {
        return std::get_if<Kind>(&data);
    }

    /// What a table holds under `key`. Null if it holds nothing there, or if this is no table.
    const Value* find(std::string_view key) const;

    /// Values of different kinds are never equal, and a NaN equals nothing.
    friend std::partial_ordering operator<=>(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b) { return std::is_eq(a <=> b); }
};

} // namespace sim::content
