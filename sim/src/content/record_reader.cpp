/*
 * Turns parsed values into typed fields and words the refusal when one does not fit. The header's
 * templates call in here with the type reduced to data: an integer type to a range, an enumeration
 * to a list of names, a record to a list of slots. Records recurse through the slots' `read`
 * functions, and reading stops at the first misfit. A misfit starts with an empty path, and each
 * level it passes on the way out puts its own key or element in front.
 */
#include "content/record_reader.hpp"

#include "support/overloaded.hpp"
#include "support/search.hpp"
#include "support/text.hpp"

#include <array>
#include <charconv>

namespace sim::content {
namespace {

using detail::Slot;

std::unexpected<Misfit> misfit(const auto&... problem) {
    return std::unexpected(Misfit{concat(problem...)});
}

/// A text as an error shows it: a long one cut short, between two characters.
std::string shortened(std::string_view text) {
    constexpr std::size_t MOST = 60;
    if (text.size() <= MOST) {
        return std::string(text);
    }
    // `text[end]` is the first byte left out. While it continues a character, the cut moves back
    // to where that character starts: with a three-byte character in bytes 59 to 61, `end` goes
    // from 60 to 59 and the whole character is dropped.
    std::size_t end = MOST;
    while ((static_cast<u8>(text[end]) & 0xC0U) == 0x80) {
        --end;
    }
    return concat(text.substr(0, end), "...");
}

/// As TOML writes it: "1.5", "1e+300", "inf", "nan".
std::string shortest(double number) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.begin(), digits.end(), number);
    return {digits.begin(), written.ptr};
}

std::string describe(const Value& value) {
    return std::visit(
        Overloaded{
            [](const std::string& text) { return concat("string \"", shortened(text), '"'); },
            [](i64 number) { return concat("integer ", number); },
            [](double number) { return concat("floating-point number ", shortest(number)); },
            [](bool flag) { return concat("boolean ", flag ? "true" : "false"); },
            [](const DateTime& when) { return concat("date-time string \"", when.text, '"'); },
            [](const Array&) { return concat("array"); },
            [](const Table&) { return concat("table"); },
        },
        value.data);
}

template <class Kind>
Fit read_as_it_is(const Value& value, Kind& target, std::string_view expected) {
    // On a mismatch `target` keeps what it held.
    if (!value.as<Kind>()) {
        return detail::wrong_type(value, expected);
    }
    target = *value.as<Kind>();
    return {};
}

/// The name in `"armored"`, `{ armored = {} }` or `{ armored = [] }`; null for any other form.
const std::string* name_in(const Value& value) {
    const auto* table = value.as<Table>();
    if (!table || table->size() != 1) {
        return value.as<std::string>();
    }
    const auto& [name, held] = *table->begin();
    return held == Value{Table{}} || held == Value{Array{}} ? &name : nullptr;
}

/// A bad value, the first by key, is reported before a missing key, the first as declared.
Fit read_by_key(const Table& table, std::span<const Slot> slots) {
    for (const auto& [key, value] : table) {
        if (const auto position = position_of(slots, key, &Slot::name)) {
            if (const Fit fit = slots[*position].read(value); !fit) {
                return fit.error().under_key(key);
            }
        }
    }
    for (const Slot& slot : slots) {
        // A missing key with a default is no error: nothing is written, so the field keeps the
        // value the record was given before reading.
        if (!slot.has_default && !table.contains(slot.name)) {
            return misfit("missing key '", slot.name, "'");
        }
    }
    return {};
}

Fit read_in_order(const Array& array, std::string_view record, std::span<const Slot> slots) {
    auto element = array.begin();
    // The walk goes on over the slots after the elements run out, because a later slot may still
    // lack a default. Two elements for three fields pass only if the third has one.
    for (const Slot& slot : slots) {
        if (element != array.end()) {
            if (const Fit fit = slot.read(*element++); !fit) {
                return fit.error().under_key(slot.name);
            }
        } else if (!slot.has_default) {
            return misfit("invalid length ", array.size(), ", expected struct ", record, " with ",
                          slots.size(), " elements");
        }
    }
    if (element != array.end()) {
        return misfit("invalid length ", array.size(), ", expected fewer elements in array");
    }
    return {};
}

} // namespace

std::unexpected<Misfit> Misfit::under_key(std::string_view key) const {
    // Paths grow from the inside out: `.cost` becomes `['rifles'].cost` in `in_element`, then
    // `.equipment['rifles'].cost` here.
    return std::unexpected(Misfit{problem, concat('.', key, path)});
}

std::unexpected<Misfit> Misfit::in_element(const Value& element, std::size_t position) const {
    // An id can be searched for in the packs; a position in the merged array only says roughly
    // where.
    const Value* id = element.find(ID_KEY);
    const auto* name = id ? id->as<std::string>() : nullptr;
    // An id that is not a string is not shown; the element then goes by its position counted from
    // 1, so position 0 reads `[#1]`.
    const std::string label =
        name ? concat('\'', shortened(*name), '\'') : concat('#', position + 1);
    return std::unexpected(Misfit{problem, concat('[', label, ']', path)});
}

std::string Misfit::text() const {
    // Only the outermost dot is dropped, giving `equipment['rifles'].cost: ...`; a path that
    // starts with an element keeps its bracket.
    return path.empty() ? problem : concat(path.substr(path[0] == '.' ? 1 : 0), ": ", problem);
}

namespace detail {

std::unexpected<Misfit> wrong_type(const Value& value, std::string_view expected) {
    return misfit("invalid type: ", describe(value), ", expected ", expected);
}

std::expected<i64, Misfit> read_integer(const Value& value, i64 min, i64 max) {
    const auto* number = value.as<i64>();
    // Both bounds are included. For a range of 0 to 255, the integer 300 is an invalid value,
    // while the string "300" is an invalid type, as nothing is converted.
    if (number && min <= *number && *number <= max) {
        return *number;
    }
    const std::string expected = concat("an integer from ", min, " to ", max);
    return number ? misfit("invalid value: ", describe(value), ", expected ", expected)
                  : wrong_type(value, expected);
}

std::expected<std::size_t, Misfit> read_name(const Value& value,
                                             std::span<const std::string_view> names) {
    const std::string* name = name_in(value);
    if (const auto position = name ? position_of(names, *name) : std::nullopt) {
        // The caller casts this position to its enumeration, so `names` must list the enumerators
        // in order, counting from 0.
        return *position;
    }
    const std::string expected = concat("one of '", join(names, "', '"), "'");
    return name ? misfit("unknown name '", *name, "', expected ", expected)
                : wrong_type(value, expected);
}

Fit read_slots(const Value& value, std::string_view record, std::span<const Slot> slots) {
    if (const auto* table = value.as<Table>()) {
        return read_by_key(*table, slots);
    }
    if (const auto* array = value.as<Array>()) {
        return read_in_order(*array, record, slots);
    }
    return wrong_type(value, concat("struct ", record));
}

} // namespace detail

Fit read(const Value& value, std::string& text) {
    return read_as_it_is(value, text, "a quoted string");
}

Fit read(const Value& value, bool& flag) {
    return read_as_it_is(value, flag, "true or false");
}

} // namespace sim::content
