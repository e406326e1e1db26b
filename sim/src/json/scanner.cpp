/*
 * Reads JSON text on demand through one position that only moves forward. A caller takes a token
 * and, after an opening bracket, asks for elements or keys until told that the container has
 * ended; a stack of awaited brackets stands in for recursion. Malformed input ends up in `fail`,
 * which jumps to the end of the text, where the reading methods see a zero byte and give up.
 * Strings come back as views, either into the text or into one buffer shared by all strings with
 * escapes.
 */
#include "json/scanner.hpp"

#include "support/text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <utility>

namespace sim::json {
namespace {

constexpr std::string_view EOF_IN_VALUE = "EOF while parsing a value";
constexpr std::string_view EOF_IN_STRING = "EOF while parsing a string";
constexpr std::string_view INVALID_NUMBER = "invalid number";
constexpr std::string_view INVALID_CODE_POINT = "invalid unicode code point";
constexpr std::string_view LONE_SURROGATE = "lone leading surrogate in hex escape";

// A character beyond 16 bits is escaped as two surrogates, which carry ten bits each.
constexpr u32 HIGH_SURROGATES = 0xD800;
constexpr u32 LOW_SURROGATES = 0xDC00;
constexpr u32 SURROGATES_OF_A_KIND = 0x400;
constexpr u32 FIRST_PAIRED = 0x10000;
constexpr u32 LAST_CODE_POINT = 0x10FFFF;

constexpr bool is_among(u32 surrogates, u32 code) {
    return code >= surrogates && code < surrogates + SURROGATES_OF_A_KIND;
}

constexpr bool is_digit(char byte) {
    return byte >= '0' && byte <= '9';
}

/// The number of bytes that UTF-8 takes for a character.
constexpr int utf8_length(u32 code) {
    return 1 + int{code >= 0x80} + int{code >= 0x800} + int{code >= 0x10000};
}

void append_utf8(std::string& text, u32 code) {
    const int length = utf8_length(code);
    // The shift leaves as many leading ones in the low byte as the character has bytes. For 0x20AC
    // the length is 3 and the mark 0xE0, so the bytes become E2 82 AC.
    const u32 length_mark = length == 1 ? 0 : 0xFF00U >> length;
    text += static_cast<char>(length_mark | code >> (6 * (length - 1)));
    for (int left = length - 2; left >= 0; --left) {
        text += static_cast<char>(0x80 | (code >> (6 * left) & 0x3F));
    }
}

/// The number that `text` spells, if the type can hold it.
template <class Number>
std::optional<Number> parse(std::string_view text, auto... base) {
    Number value{};
    // Where parsing stopped is not reported, so callers pass text whose form they have checked, or
    // a single character.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return result.ec == std::errc{} ? std::optional(value) : std::nullopt;
}

/// Whether a number that no `double` can hold is too close to zero, rather than too large.
bool is_tiny(std::string_view number) {
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // Roughly the power of ten of the first nonzero digit: 3 for "123.4", -3 for "0.001". Being
    // one off does no harm, as numbers that reach this point lie far outside the range of
    // `double`.
    const i64 magnitude =
        static_cast<i64>(point) - static_cast<i64>(mantissa.find_first_of("123456789"));
    if (mantissa.size() == number.size()) {
        return magnitude < 0;
    }
    std::string_view exponent = number.substr(mantissa.size() + 1);
    // `from_chars` accepts a minus sign but no plus sign.
    exponent.remove_prefix(exponent.starts_with('+') ? 1 : 0);
    const std::optional<i64> power = parse<i64>(exponent);
    // "1e-400" has magnitude 1, and -400 < -1 makes it tiny; "1e400" is not. An exponent too long
    // even for `i64` is judged by its sign alone.
    return power ? *power < -magnitude : exponent.starts_with('-');
}

} // namespace

std::string Error::text() const {
    return concat(message, " at line ", line, " column ", column);
}

char Scanner::peek() {
    while (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r') {
        ++position_;
    }
    return current();
}

bool Scanner::accept(char byte) {
    if (current() != byte) {
        return false;
    }
    ++position_;
    return true;
}

Token Scanner::token() {
    const char first = peek();
    if (is_digit(first) || first == '-') {
        return number();
    }
    switch (first) {
    case '"':
        return string();
    case '[':
        open(ARRAY);
        return ArrayStart{};
    case '{':
        open(OBJECT);
        return ObjectStart{};
    case 't':
        literal("true");
        return true;
    case 'f':
        literal("false");
        return false;
    case 'n':
        literal("null");
        return Null{};
    default:
        // The `Null` returned after this is a placeholder; only `error_` tells it from a real
        // null.
        refuse("expected value", EOF_IN_VALUE);
        return Null{};
    }
}

void Scanner::skip_value() {
    const std::size_t outside = depth();
    token();
    // A scalar leaves the depth as it was, so the loop is skipped. For `[1,{"a":[]}]` the depth
    // above `outside` goes 1, 2, 3, 2, 1, 0. A failure leaves brackets open, hence the test of
    // `error_`.
    while (depth() > outside && !error_) {
        if (closers_.back() == ARRAY.closer) {
            if (next_element()) {
                token();
            }
        } else if (next_key()) {
            colon();
            token();
        }
    }
}

// Failures.

void Scanner::fail(std::string_view message) {
    if (!error_) {
        const std::string_view examined = text_.substr(0, position_);
        const auto line_feeds = static_cast<std::size_t>(std::ranges::count(examined, '\n'));
        const std::size_t line_start = line_feeds == 0 ? 0 : examined.rfind('\n') + 1;
        error_ = Error{std::string(message), line_feeds + 1, examined.size() - line_start};
    }
    // Moving to the end is what stops the callers' loops, and it makes any later failure a mere
    // consequence of the first.
    position_ = text_.size();
}

void Scanner::fail_ahead(std::string_view message) {
    refuse(message, EOF_IN_VALUE);
}

void Scanner::refuse(std::string_view message, std::string_view if_ended) {
    // The position decides, not `current()`, because a zero byte inside the text looks the same as
    // the end.
    if (at_end()) {
        fail(if_ended);
    } else {
        // Counts the offending byte as examined, so that the column points at it.
        ++position_;
        fail(message);
    }
}

std::optional<Error> Scanner::finish() && {
    peek();
    if (!at_end()) {
        fail_ahead("trailing characters");
    }
    return std::move(error_);
}

// Arrays and objects.

void Scanner::open(const Container& container) {
    ++position_;
    closers_ += container.closer;
    // One flag serves all depths. `next_item` clears it before closing a container, so the outer
    // one, which already has an item, finds it cleared.
    before_first_item_ = true;
}

bool Scanner::close(const Container& container) {
    if (peek() != container.closer) {
        return false;
    }
    ++position_;
    closers_.pop_back();
    return true;
}

bool Scanner::next_item(const Container& container) {
    const bool is_first = std::exchange(before_first_item_, false);
    if (close(container)) {
        return false;
    }
    if (at_end() || (!is_first && !accept(','))) {
        refuse(container.unseparated, container.unclosed);
        return false;
    }
    // A first item cannot get here with a closer, since `close` would have taken it, so a closer
    // must follow a comma. The call also skips whitespace, which lets `next_key` look at
    // `current()` directly.
    if (peek() == container.closer) {
        fail_ahead("trailing comma");
        return false;
    }
    return true;
}

std::optional<std::string_view> Scanner::next_key() {
    if (!next_item(OBJECT)) {
        return std::nullopt;
    }
    if (current() != '"') {
        refuse("key must be a string", OBJECT.unclosed);
        return std::nullopt;
    }
    return string();
}

void Scanner::colon() {
    peek();
    if (!accept(':')) {
        refuse("expected `:`", OBJECT.unclosed);
    }
}

void Scanner::close_object(std::string_view message) {
    if (!close(OBJECT)) {
        refuse(message, OBJECT.unclosed);
    }
}

// Literals and numbers.

void Scanner::literal(std::string_view word) {
    // A word that runs on, such as "truex", passes; the `x` is left for `next_item` or `finish` to
    // refuse.
    for (const char letter : word) {
        if (!accept(letter)) {
            fail_ahead("expected ident");
        }
    }
}

void Scanner::digits() {
    if (!is_digit(current())) {
        refuse(INVALID_NUMBER, INVALID_NUMBER);
    }
    while (is_digit(current())) {
        ++position_;
    }
}

Token Scanner::number() {
    const std::size_t start = position_;
    const bool is_negative = accept('-');
    // A leading zero must stand alone: "01" fails at the 1.
    if (!accept('0')) {
        digits();
    } else if (is_digit(current())) {
        fail_ahead(INVALID_NUMBER);
    }
    const std::size_t end_of_whole = position_;
    if (accept('.')) {
        digits();
    }
    if (accept('e') || accept('E')) {
        if (!accept('+')) {
            accept('-');
        }
        digits();
    }
    // After a failure the position is at the end of the text, so the spelling below would take in
    // everything up to there.
    if (error_) {
        return Null{};
    }

    const std::string_view spelling = text_.substr(start, position_ - start);
    if (position_ == end_of_whole) {
        // The unsigned parse rejects a minus sign, so "-5" falls through to `i64`.
        // 18446744073709551616 fits neither type and goes on to `double`.
        if (const auto value = parse<u64>(spelling)) {
            return *value;
        }
        if (const auto value = parse<i64>(spelling)) {
            return *value < 0 ? Token(*value) : Token(u64{0}); // "-0" is not negative
        }
    }
    if (const auto value = parse<double>(spelling)) {
        return *value;
    }
    // The spelling is valid, so only its size can have failed: "1e400" is refused, while "-1e-400"
    // becomes -0.0.
    if (!is_tiny(spelling)) {
        fail("number out of range");
    }
    return is_negative ? -0.0 : 0.0;
}

// Strings.

std::string_view Scanner::string() {
    std::size_t run = ++position_;
    const auto end_run = [&] {
        plain_characters();
        return text_.substr(run, position_ - run);
    };

    // Most strings have no escape, and are used where they lie.
    std::string_view text = end_run();
    if (current() == '\\') {
        // From the first backslash on, the string is assembled in the buffer: the plain run so
        // far, then in turn each resolved escape and the run after it.
        unescaped_ = text;
        while (accept('\\')) {
            escape();
            run = position_;
            unescaped_ += end_run();
        }
        // Taken only after the last append, because growing the buffer may move it.
        text = unescaped_;
    }
    if (!accept('"')) {
        refuse(R"(control character (\u0000-\u001F) found while parsing a string)", EOF_IN_STRING);
    }
    return text;
}

/// Passes over the characters that stand for themselves.
void Scanner::plain_characters() {
    for (char byte = current(); byte != '"' && byte != '\\'; byte = current()) {
        if (static_cast<u8>(byte) >= 0x80) {
            multibyte_character();
        } else if (byte >= ' ') {
            ++position_;
        } else {
            // Both a control character and the end of the text stop here; `string` then misses its
            // closing quote and reports which it was.
            return;
        }
    }
}

void Scanner::multibyte_character() {
    const auto first = static_cast<u8>(text_[position_++]);
    // The leading ones give the length: 0xE2 is 11100010, so 3 bytes. A stray continuation byte
    // has a single one and is refused.
    const int length = std::countl_one(first);
    if (length < 2 || length > 4) {
        fail(INVALID_CODE_POINT);
        return;
    }
    u32 code = first & (0x7FU >> length);
    for (int count = 1; count < length; ++count) {
        const auto next = static_cast<u8>(current());
        if (std::countl_one(next) != 1) {
            refuse(INVALID_CODE_POINT, EOF_IN_STRING);
            return;
        }
        ++position_;
        code = code << 6 | (next & 0x3FU);
    }
    // The length test rejects overlong forms: C0 80 decodes to 0, which needs one byte, not two.
    if (utf8_length(code) != length || code > LAST_CODE_POINT || is_among(HIGH_SURROGATES, code) ||
        is_among(LOW_SURROGATES, code)) {
        fail(INVALID_CODE_POINT);
    }
}

/// Resolves what follows a backslash.
void Scanner::escape() {
    // The two strings pair up by index: `n` and the line feed are both at 5.
    constexpr std::string_view LETTERS = "\"\\/bfnrt";
    constexpr std::string_view MEANINGS = "\"\\/\b\f\n\r\t";

    if (accept('u')) {
        append_utf8(unescaped_, escaped_code_point());
    } else if (const std::size_t form = LETTERS.find(current()); form != std::string_view::npos) {
        ++position_;
        unescaped_ += MEANINGS[form];
    } else {
        refuse("invalid escape", EOF_IN_STRING);
    }
}

u32 Scanner::escaped_code_point() {
    const u32 first = hex_quad();
    if (is_among(LOW_SURROGATES, first)) {
        fail(INVALID_CODE_POINT);
    }
    if (!is_among(HIGH_SURROGATES, first)) {
        return first;
    }
    if (!accept('\\') || !accept('u')) {
        refuse(LONE_SURROGATE, EOF_IN_STRING);
    }
    // If the second escape was missing, the text is already used up; this yields 0, which is no
    // low surrogate, and the call ends below.
    const u32 second = hex_quad();
    if (!is_among(LOW_SURROGATES, second)) {
        fail(LONE_SURROGATE);
        return 0;
    }
    return FIRST_PAIRED + (first - HIGH_SURROGATES) * SURROGATES_OF_A_KIND +
           (second - LOW_SURROGATES);
}

u32 Scanner::hex_quad() {
    u32 value = 0;
    for (int count = 0; count < 4; ++count) {
        // Digits are parsed singly because a parse of all four would accept "12zz" as 0x12. At the
        // end of the text the piece is empty and fails too.
        const std::optional<u32> digit = parse<u32>(text_.substr(position_, 1), 16);
        if (!digit) {
            refuse("unexpected end of hex escape", EOF_IN_STRING);
            return 0;
        }
        ++position_;
        value = 16 * value + *digit;
    }
    return value;
}

} // namespace sim::json
