#pragma once

// Decodes JSON straight into records, by their field tables. Players see the error texts, so
// their wording and their positions are part of the format (docs/save-format.md).

#include "json/fields.hpp"
#include "json/scanner.hpp"
#include "support/numbers.hpp"
#include "support/text.hpp"

#include <array>
#include <bitset>
#include <concepts>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

namespace sim::json {

/// Reads values into variables that hold their initial value, which is what a field that is left
/// out keeps. As with `Scanner`, the first failure ends all reading, and `finish` reports it.
class Reader {
public:
    explicit Reader(std::string_view text) : scanner_(text) {}

    std::optional<Error> finish() && { return std::move(scanner_).finish(); }

    void read(bool& value);
    void read(std::string& text);
    void read(float& value);
    void read(i64& value);

    template <std::unsigned_integral Int>
    void read(Int& value) {
        value = static_cast<Int>(read_unsigned(std::numeric_limits<Int>::max()));
    }

    void read(Identifier auto& id) { read(id.value); }

    template <Enumeration Enum>
    void read(Enum& value) {
        value = static_cast<Enum>(read_value_name(value_names<Enum>));
    }

    void read(Optional auto& optional) {
        if (scanner_.peek() == 'n') {
            scanner_.token();
        } else {
            read(optional.emplace());
        }
    }

    void read(List auto& list) {
        open_array("a sequence");
        while (scanner_.next_element()) {
            read(list.emplace_back());
        }
    }

    void read(FixedArray auto& array) {
        read_tuple(array, concat("an array of length ", array.size()));
    }

    void read(Pair auto& pair) { read_tuple(pair, "a tuple of size 2"); }

    /// `choice` names the choice that the record is an alternative of, if any.
    template <Record T>
    void read(T& value, std::string_view choice = {}) {
        static_assert(fields<T>.SIZE <= MAX_FIELDS);
        static constexpr auto KEYS = std::apply(
            [](const auto&... each) { return std::array{key_of(each)...}; }, fields<T>.fields);

        RecordWalk walk(*this, choice, fields<T>.name, KEYS);
        while (const Key* const key = walk.next()) {
            const Key* candidate = KEYS.data();
            fields<T>.for_each([&](const auto& each) {
                if (candidate++ == key) {
                    read(value.*each.member);
                }
            });
        }
    }

    template <class... Alternatives>
        requires Choice<std::variant<Alternatives...>>
    void read(std::variant<Alternatives...>& choice) {
        static constexpr std::array NAMES{fields<Alternatives>.name...};

        const std::string_view name = NAMES[open_choice(NAMES)];
        const auto read_if_named = [&]<class T>(std::type_identity<T>) {
            if (name == fields<T>.name) {
                read(choice.template emplace<T>(), choice_name<std::variant<Alternatives...>>);
            }
        };
        (read_if_named(std::type_identity<Alternatives>{}), ...);
        close_variant();
    }

private:
    using Names = std::span<const std::string_view>;

    static constexpr std::size_t MAX_FIELDS = 64;

    /// A field without its type.
    struct Key {
        std::string_view name;
        bool has_default;
        bool is_optional;
    };

    template <class Owner, class Value>
    static constexpr Key key_of(const Field<Owner, Value>& field) {
        return {field.name, field.has_default, Optional<Value>};
    }

    /// Finds the fields of one record, given as an object or as an array of their values.
    class RecordWalk {
    public:
        RecordWalk(Reader& reader, std::string_view choice, std::string_view name,
                   std::span<const Key> keys);

        /// The field whose value comes next; null when the record is over.
        const Key* next() { return is_object_ ? next_by_key() : next_by_position(); }

    private:
        const Key* next_by_key();
        const Key* next_by_position();
        std::string description() const;

        Reader& reader_;
        std::string_view choice_;
        std::string_view name_;
        std::span<const Key> keys_;
        bool is_object_ = false;
        std::bitset<MAX_FIELDS> seen_;
    };

    void read_tuple(auto& tuple, std::string_view expected) {
        open_array(expected);
        std::size_t count = 0;
        const auto read_element = [&](auto& element) {
            if (!scanner_.next_element()) {
                fail_length(count, expected);
            }
            read(element);
            ++count;
        };
        std::apply([&](auto&... elements) { (read_element(elements), ...); }, tuple);
        close_array();
    }

    /// The next token, which may not nest too deeply.
    Token token();

    u64 read_unsigned(u64 max);
    void open_array(std::string_view expected);
    void close_array();

    // A variant is a value of an enumeration or an alternative of a choice. These give its position
    // among `names`, and 0 after a failure.
    std::size_t read_value_name(Names names);
    std::size_t open_choice(Names names);
    std::size_t open_variant(Names names);
    std::size_t find_variant(std::string_view name, Names names);
    void close_variant();

    [[gnu::cold]] void fail_type(const Token& found, std::string_view expected);
    [[gnu::cold]] void fail_integer(const Token& found, std::string_view width);
    [[gnu::cold]] void fail_length(std::size_t length, std::string_view expected);

    Scanner scanner_;
};

/// Decodes a text that holds exactly one value.
template <class T>
std::expected<T, Error> from_text(std::string_view text) {
    T value{};
    Reader reader(text);
    reader.read(value);
    if (std::optional<Error> error = std::move(reader).finish()) {
        return std::unexpected(*std::move(error));
    }
    return value;
}

} // namespace sim::json
