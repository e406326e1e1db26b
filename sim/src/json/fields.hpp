#pragma once

// Field tables. A record lists its fields once, and that table drives every writer, every reader
// and their error texts:
//
//     template <>
//     inline constexpr auto fields<Army> = record("Army",
//         field("id", &Army::id),
//         field("commander", &Army::commander));

#include "support/id.hpp"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sim::json {

template <class Owner, class Value>
struct Field {
    std::string_view name;
    Value Owner::* member;
    bool has_default; ///< a reader that misses it keeps the member's initial value
};

/// A field that a reader requires, unless its type is `std::optional`.
template <class Owner, class Value>
constexpr Field<Owner, Value> field(std::string_view name, Value Owner::* member) {
    return {name, member, false};
}

/// A field that may be left out; the record's member initialiser is its default.
template <class Owner, class Value>
constexpr Field<Owner, Value> defaulted(std::string_view name, Value Owner::* member) {
    return {name, member, true};
}

template <class... Fields>
struct FieldTable {
    static constexpr std::size_t SIZE = sizeof...(Fields);

    std::string_view name; ///< what error texts call the record
    std::tuple<Fields...> fields;

    /// Calls `visit(field)` for each field, in declared order.
    constexpr void for_each(auto&& visit) const {
        std::apply([&](const Fields&... each) { (visit(each), ...); }, fields);
    }
};

template <class... Fields>
constexpr FieldTable<Fields...> record(std::string_view name, Fields... fields) {
    return {name, {fields...}};
}

template <class... Names>
constexpr auto names(const Names&... each) {
    return std::array{std::string_view(each)...};
}

/// What the three tables below hold for a type that has none.
struct Unlisted {};

/// Specialised as `record(...)` for each record.
template <class T>
inline constexpr Unlisted fields{};

/// Specialised as `names(...)` for each enumeration: the texts of its values 0, 1, 2 and so on.
template <class T>
inline constexpr Unlisted value_names{};

/// Specialised as a `std::string_view` for each `std::variant` of records: what error texts call
/// it. An alternative goes by the name in its own field table.
template <class T>
inline constexpr Unlisted choice_name{};

namespace detail {

template <class Table>
inline constexpr bool is_listed = !std::is_same_v<std::remove_cv_t<Table>, Unlisted>;

template <class T, template <class...> class Template>
inline constexpr bool is_instance = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool is_instance<Template<Arguments...>, Template> = true;

template <class T>
inline constexpr bool is_array = false;
template <class Element, std::size_t N>
inline constexpr bool is_array<std::array<Element, N>> = true;

} // namespace detail

// The kinds of value that a field can have, beside numbers, booleans and texts.

template <class T>
concept Record = detail::is_listed<decltype(fields<T>)>;
template <class T>
concept Enumeration = detail::is_listed<decltype(value_names<T>)>;
template <class T>
concept Choice = detail::is_listed<decltype(choice_name<T>)>;
template <class T>
concept Identifier = detail::is_instance<T, Id>;
template <class T>
concept Optional = detail::is_instance<T, std::optional>;
template <class T>
concept List = detail::is_instance<T, std::vector> || detail::is_instance<T, IdList>;
template <class T>
concept FixedArray = detail::is_array<T>;
template <class T>
concept Pair = detail::is_instance<T, std::pair>;
template <class T>
concept Map = detail::is_instance<T, std::map>;

} // namespace sim::json
