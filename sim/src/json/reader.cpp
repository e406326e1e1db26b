/*
 * Reads single values, arrays, records and variants from the scanner's tokens and words the errors
 * for those that do not fit. The templates in the header pick the reading method by type and call
 * the helpers here, which open a value, step through it and close it. A failure is not returned:
 * it is recorded in the scanner, the helpers hand back a harmless value, and the first failure is
 * what `finish` reports. That is why the order of checks decides which error a player sees.
 */
#include "json/reader.hpp"

#include "json/writer.hpp"
#include "support/overloaded.hpp"
#include "support/search.hpp"

#include <bit>

namespace sim::json {
namespace {

/// Bounds the stack that reading takes. Values that are skipped take none, and do not count.
constexpr std::size_t MAX_DEPTH = 127;

constexpr std::string_view EXPECTED_VALUE = "expected value";

std::string quoted(std::string_view name) {
    return concat('`', name, '`');
}

std::string describe(const Token& token) {
    return std::visit<std::string>(
        Overloaded{
            [](Null) { return "null"; },
            [](bool value) { return concat("boolean ", quoted(to_text(value))); },
            [](u64 value) { return concat("integer ", quoted(to_text(value))); },
            [](i64 value) { return concat("integer ", quoted(to_text(value))); },
            [](double value) { return concat("floating point ", quoted(to_text(value))); },
            [](std::string_view text) { return concat("string ", to_text(text)); },
            [](ArrayStart) { return "sequence"; },
            [](ObjectStart) { return "map"; },
        },
        token);
}

// One name gives "`a`", two give "`a` or `b`", and three give "one of `a`, `b`, `c`".
std::string any_of(std::span<const std::string_view> names) {
    return names.size() > 2 ? concat("one of ", join(names, ", ", quoted))
                            : join(names, " or ", quoted);
}

} // namespace

Token Reader::token() {
    const Token found = scanner_.token();
    // Checked after the token is taken, so the start token that brings the depth to 128 is the one
    // that fails.
    if (scanner_.depth() > MAX_DEPTH) {
        scanner_.fail("recursion limit exceeded");
    }
    return found;
}

void Reader::fail_type(const Token& found, std::string_view expected) {
    scanner_.fail(concat("invalid type: ", describe(found), ", expected ", expected));
}

// Tells a number of the wrong size from a value of the wrong kind. For a u8, 300 gives "invalid
// value: integer `300`, expected u8", while true gives "invalid type: boolean `true`, expected
// u8".
void Reader::fail_integer(const Token& found, std::string_view width) {
    if (std::holds_alternative<u64>(found) || std::holds_alternative<i64>(found)) {
        scanner_.fail(concat("invalid value: ", describe(found), ", expected ", width));
    } else {
        fail_type(found, width);
    }
}

void Reader::fail_length(std::size_t length, std::string_view expected) {
    scanner_.fail(concat("invalid length ", length, ", expected ", expected));
}

// Single values.

void Reader::read(bool& value) {
    const Token found = token();
    if (const auto* boolean = std::get_if<bool>(&found)) {
        value = *boolean;
    } else {
        fail_type(found, "a boolean");
    }
}

void Reader::read(std::string& text) {
    const Token found = token();
    if (const auto* string = std::get_if<std::string_view>(&found)) {
        text = *string;
    } else {
        fail_type(found, "a string");
    }
}

void Reader::read(float& value) {
    // Every number becomes a double first, even where that rounds twice.
    const Token found = token();
    if (const auto* real = std::get_if<double>(&found)) {
        value = static_cast<float>(*real);
    } else if (const auto* natural = std::get_if<u64>(&found)) {
        value = static_cast<float>(static_cast<double>(*natural));
    } else if (const auto* negative = std::get_if<i64>(&found)) {
        value = static_cast<float>(static_cast<double>(*negative));
    } else {
        fail_type(found, "f32");
    }
}

void Reader::read(i64& value) {
    const Token found = token();
    // A u64 token above the i64 maximum, such as 9223372036854775808, fails this test, is no i64
    // token either, and so ends as an invalid value.
    if (const auto* natural = std::get_if<u64>(&found); natural && std::in_range<i64>(*natural)) {
        value = static_cast<i64>(*natural);
    } else if (const auto* negative = std::get_if<i64>(&found)) {
        value = *negative;
    } else {
        fail_integer(found, "i64");
    }
}

u64 Reader::read_unsigned(u64 max) {
    const Token found = token();
    if (const auto* natural = std::get_if<u64>(&found); natural && *natural <= max) {
        return *natural;
    }
    // The type's name follows from its maximum: 255 has a bit width of 8, which gives "u8", and
    // 65535 gives "u16".
    fail_integer(found, concat('u', std::bit_width(max)));
    // Reached only after a failure; 0 fits every unsigned type that the caller casts to.
    return 0;
}

// Arrays.

void Reader::open_array(std::string_view expected) {
    if (const Token found = token(); !std::holds_alternative<ArrayStart>(found)) {
        fail_type(found, expected);
    }
}

// Called when all expected elements have been read, so one more element is an error.
void Reader::close_array() {
    if (scanner_.next_element()) {
        scanner_.fail_ahead("trailing characters");
    }
}

// Records.

Reader::RecordWalk::RecordWalk(Reader& reader, std::string_view choice, std::string_view name,
                               std::span<const Key> keys)
    : reader_(reader), choice_(choice), name_(name), keys_(keys) {
    const Token found = reader_.token();
    // An object is walked by key and an array by position. Any other token fails, and the walk
    // then takes the path by position.
    is_object_ = std::holds_alternative<ObjectStart>(found);
    if (!is_object_ && !std::holds_alternative<ArrayStart>(found)) {
        reader_.fail_type(found, description());
    }
}

std::string Reader::RecordWalk::description() const {
    return choice_.empty() ? concat("struct ", name_)
                           : concat("struct variant ", choice_, "::", name_);
}

// Fields may come in any order. An unknown key is skipped together with its value, and a repeated
// known key fails before its second value is read.
const Reader::Key* Reader::RecordWalk::next_by_key() {
    Scanner& scanner = reader_.scanner_;
    while (const std::optional<std::string_view> name = scanner.next_key()) {
        const std::optional<std::size_t> index = position_of(keys_, *name, &Key::name);
        if (index && seen_[*index]) {
            scanner.fail(concat("duplicate field ", quoted(*name)));
        }
        scanner.colon();
        if (index) {
            seen_[*index] = true;
            return &keys_[*index];
        }
        scanner.skip_value();
    }
    // Runs once the object has no more keys. Fields are checked in declared order, so if several
    // are missing, the error names the first of them.
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        if (!seen_[index] && !keys_[index].has_default && !keys_[index].is_optional) {
            scanner.fail(concat("missing field ", quoted(keys_[index].name)));
        }
    }
    return nullptr;
}

const Reader::Key* Reader::RecordWalk::next_by_position() {
    // Elements arrive in table order, so the set bits have no gaps and their number is the index
    // of the next field: after two elements, bits 0 and 1 are set and field 2 follows.
    const std::size_t count = seen_.count();
    if (count == keys_.size()) {
        reader_.close_array();
        return nullptr;
    }
    if (reader_.scanner_.next_element()) {
        seen_[count] = true;
        return &keys_[count];
    }
    // Unlike in an object, an optional field cannot be left out.
    for (std::size_t index = count; index < keys_.size(); ++index) {
        // Fields with a default may be missing at the end. A `SaveGame` array of four values lacks
        // only `pending` and passes; one of three stops at index 3, `state`, with "invalid length
        // 3, expected struct SaveGame with 5 elements".
        if (!keys_[index].has_default) {
            reader_.fail_length(index, concat(description(), " with ", keys_.size(),
                                              keys_.size() == 1 ? " element" : " elements"));
        }
    }
    return nullptr;
}

// Enumerations and choices.

std::size_t Reader::read_value_name(Names names) {
    // A value is accepted either as a plain string, "name", or as an object with null under that
    // name, {"name": null}.
    if (scanner_.peek() == '"') {
        return find_variant(std::get<std::string_view>(token()), names);
    }
    const std::size_t index = open_variant(names);
    if (const Token found = token(); !std::holds_alternative<Null>(found)) {
        fail_type(found, "unit");
    }
    close_variant();
    return index;
}

// A bare string always fails here, since an alternative needs its fields.
std::size_t Reader::open_choice(Names names) {
    if (scanner_.peek() == '"') {
        read_value_name(names); // an unknown name is the better complaint
        scanner_.fail("invalid type: unit variant, expected struct variant");
    }
    return open_variant(names);
}

// Takes the opening brace, the name and the colon, and leaves the scanner in front of the
// variant's value. The caller reads that value and then calls `close_variant`.
std::size_t Reader::open_variant(Names names) {
    if (scanner_.peek() != '{') {
        scanner_.fail_ahead(EXPECTED_VALUE);
        return 0;
    }
    token();
    const std::optional<std::string_view> name = scanner_.next_key();
    // An empty object ends up here.
    if (!name) {
        scanner_.fail(EXPECTED_VALUE);
        return 0;
    }
    const std::size_t index = find_variant(*name, names);
    scanner_.colon();
    return index;
}

std::size_t Reader::find_variant(std::string_view name, Names names) {
    const std::optional<std::size_t> index = position_of(names, name);
    if (!index) {
        scanner_.fail(concat("unknown variant ", quoted(name), ", expected ", any_of(names)));
    }
    // After a failure, 0 is still a valid position, so the caller can look up a name with it.
    return index.value_or(0);
}

// A variant's object holds a single entry, so it has to end right after the value.
void Reader::close_variant() {
    scanner_.close_object(EXPECTED_VALUE);
}

} // namespace sim::json
