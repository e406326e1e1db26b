/*
 * Appends numbers, strings and closing brackets to the writer's single text, for the templates in
 * the header to combine into whole values.
 */
#include "json/writer.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace sim::json {
namespace {

void append_number(std::string& text, auto value) {
    std::array<char, 32> digits; // the longest number, a negative double, takes 24
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void append_real(std::string& text, std::floating_point auto value) {
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    // Earlier values in the text may hold points of their own, so the search covers only the new
    // digits. 3 becomes "3.0", which `Scanner` reads back as a `double`, while "1e+30" stays as it
    // is.
    const std::size_t start = text.size();
    append_number(text, value);
    if (text.find_first_of(".e", start) == std::string::npos) {
        text += ".0";
    }
}

void append_escape(std::string& text, char byte) {
    constexpr std::string_view SHORT_FORMS = "\"\\\b\t\n\f\r";
    constexpr std::string_view LETTERS = "\"\\btnfr";
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

    text += '\\';
    if (const std::size_t form = SHORT_FORMS.find(byte); form != std::string_view::npos) {
        text += LETTERS[form];
    } else {
        text += "u00";
        text += HEX_DIGITS[static_cast<u8>(byte) / 16U];
        text += HEX_DIGITS[static_cast<u8>(byte) % 16U];
    }
}

} // namespace

void Writer::write(std::string_view text) {
    text_ += '"';
    for (const char byte : text) {
        // Without the cast, bytes from 0x80 up would be negative where `char` is signed and be
        // escaped as control characters; UTF-8 passes unchanged.
        if (byte == '"' || byte == '\\' || static_cast<u8>(byte) < 0x20) {
            append_escape(text_, byte);
        } else {
            text_ += byte;
        }
    }
    text_ += '"';
}

void Writer::write(float value) {
    // Kept as a `float`, 0.1 takes few digits; widened first, it would come out as
    // 0.10000000149011612.
    append_real(text_, value);
}

void Writer::write(double value) {
    append_real(text_, value);
}

void Writer::write_name(std::string_view name) {
    text_ += '"';
    text_ += name;
    text_ += "\":";
}

void Writer::write_integer(i64 value) {
    append_number(text_, value);
}

void Writer::write_integer(u64 value) {
    append_number(text_, value);
}

void Writer::close(char bracket) {
    // An empty container still ends in its opening bracket, so nothing is replaced.
    if (text_.back() == ',') {
        text_.back() = bracket;
    } else {
        text_ += bracket;
    }
}

} // namespace sim::json
