#pragma once

// The syntax of JSON: strict, and free of recursion. What the values mean is up to reader.hpp.

#include "support/numbers.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sim::json {

/// Why a text could not be read, and where.
struct Error {
    std::string message;
    std::size_t line = 1;
    std::size_t column = 0; ///< bytes of that line, up to and including the last one examined

    std::string text() const;
};

struct Null {};
struct ArrayStart {};
struct ObjectStart {};

/// How a value begins: with all of it, or with its opening bracket. A number written without
/// fraction and exponent is a `u64`, or an `i64` if it is negative; one that fits neither, like any
/// other number, is a `double`. The text of a string lasts until the next string is scanned.
using Token = std::variant<Null, bool, u64, i64, double, std::string_view, ArrayStart, ObjectStart>;

/// Walks a text from left to right.
///
/// The first failure is kept, and the rest of the text dropped. Every later call therefore finds
/// nothing and every loop ends by itself, so that callers ask for the outcome only once, last.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    /// The next byte that is not whitespace, which stays unread; 0 at the end of the text.
    char peek();

    Token token();

    /// Passes over one whole value, however deeply it nests.
    void skip_value();

    /// Inside an array: goes to the next element, or leaves the array and answers false.
    bool next_element() { return next_item(ARRAY); }

    /// Inside an object: reads the next key, or leaves the object. `colon` leads on to the value.
    std::optional<std::string_view> next_key();
    void colon();

    /// Leaves an object that may have no further member, or fails with `message`.
    void close_object(std::string_view message);

    /// The number of arrays and objects that are open.
    std::size_t depth() const { return closers_.size(); }

    /// Fails at the last byte read.
    [[gnu::cold]] void fail(std::string_view message);

    /// Fails at the byte after it, which was only looked at.
    [[gnu::cold]] void fail_ahead(std::string_view message);

    /// The first failure, if any. Only whitespace may be left.
    std::optional<Error> finish() &&;

private:
    struct Container {
        char closer;
        std::string_view unclosed;    ///< the failure when the text ends inside it
        std::string_view unseparated; ///< the failure when something else follows an item
    };
    static constexpr Container ARRAY{']', "EOF while parsing a list", "expected `,` or `]`"};
    static constexpr Container OBJECT{'}', "EOF while parsing an object", "expected `,` or `}`"};

    bool at_end() const { return position_ == text_.size(); }
    char current() const { return at_end() ? '\0' : text_[position_]; }

    /// Reads the next byte if it is this one.
    bool accept(char byte);

    /// Fails on the next byte with `message`, or with `if_ended` when there is none.
    [[gnu::cold]] void refuse(std::string_view message, std::string_view if_ended);

    void open(const Container& container);
    bool close(const Container& container);
    bool next_item(const Container& container);

    void literal(std::string_view word);
    Token number();
    void digits();

    std::string_view string();
    void plain_characters();
    void multibyte_character();
    void escape();
    u32 escaped_code_point();
    u32 hex_quad();

    std::string_view text_;
    std::size_t position_ = 0; ///< bytes read
    std::string closers_;      ///< the bracket that each open container waits for, innermost last
    bool before_first_item_ = false;
    std::string unescaped_; ///< the last string, if it had escapes
    std::optional<Error> error_;
};

} // namespace sim::json
