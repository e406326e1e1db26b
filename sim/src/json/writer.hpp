#pragma once

// Compact JSON, to the byte: the content fingerprint and the world checksum hash this output.

#include "json/fields.hpp"
#include "support/numbers.hpp"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sim::json {

/// Appends values to one growing text. Writing cannot fail.
class Writer {
public:
    std::string take() && { return std::move(text_); }

    void write(std::same_as<bool> auto value) { text_ += value ? "true" : "false"; }
    void write(std::string_view text);

    /// The shortest digits that read back to the same value; a whole number ends in ".0", and one
    /// that is not finite is `null`.
    void write(float value);
    void write(double value);

    template <std::integral Int>
        requires(!std::same_as<Int, bool>)
    void write(Int value) {
        write_integer(std::conditional_t<std::is_signed_v<Int>, i64, u64>{value});
    }

    void write(Identifier auto id) { write(id.value); }

    template <Enumeration Enum>
    void write(Enum value) {
        write(value_names<Enum>.at(index_of(value)));
    }

    void write(const Optional auto& optional) {
        if (optional) {
            write(*optional);
        } else {
            text_ += "null";
        }
    }

    template <class Sequence>
        requires List<Sequence> || FixedArray<Sequence>
    void write(const Sequence& elements) {
        text_ += '[';
        for (const auto& element : elements) {
            write_element(element);
        }
        close(']');
    }

    void write(const Pair auto& pair) {
        text_ += '[';
        write_element(pair.first);
        write_element(pair.second);
        close(']');
    }

    void write(const Map auto& map) {
        text_ += '{';
        for (const auto& [key, value] : map) {
            write(key);
            text_ += ':';
            write_element(value);
        }
        close('}');
    }

    template <Record T>
    void write(const T& value) {
        text_ += '{';
        fields<T>.for_each([&](const auto& each) { write_member(each.name, value.*each.member); });
        close('}');
    }

    /// An object with one member, named after the alternative.
    void write(const Choice auto& choice) {
        text_ += '{';
        std::visit([&]<class T>(const T& value) { write_member(fields<T>.name, value); }, choice);
        close('}');
    }

private:
    // Every element is followed by a comma, and `close` takes the last one back.
    void write_element(const auto& value) {
        write(value);
        text_ += ',';
    }

    void write_member(std::string_view name, const auto& value) {
        write_name(name);
        write_element(value);
    }

    /// A name from a field table, which needs no escapes, and its colon.
    void write_name(std::string_view name);
    void write_integer(i64 value);
    void write_integer(u64 value);
    void close(char bracket);

    std::string text_;
};

std::string to_text(const auto& value) {
    Writer writer;
    writer.write(value);
    return std::move(writer).take();
}

} // namespace sim::json
