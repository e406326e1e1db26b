#include "content/parse.hpp"

#include "content/key_limits.hpp"
#include "content/pack_source.hpp"
#include "content/toml_library.hpp"
#include "support/overloaded.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <sstream>

namespace sim::content {
namespace {

Value convert(const toml::node& node);

Table convert_table(const toml::table& source) {
    Table table;
    for (const auto& [key, node] : source) {
        table.emplace_hint(table.end(), key.str(), convert(node));
    }
    return table;
}

Array convert_array(const toml::array& source) {
    Array array;
    for (const toml::node& node : source) {
        array.push_back(convert(node));
    }
    return array;
}

Value convert(const toml::node& node) {
    return node.visit(Overloaded{
        [](const toml::table& table) { return Value{convert_table(table)}; },
        [](const toml::array& array) { return Value{convert_array(array)}; },
        []<class Scalar>(const toml::value<Scalar>& scalar) {
            if constexpr (toml::is_chronological<Scalar>) {
                std::ostringstream text;
                text << scalar.get();
                return Value{DateTime{std::move(text).str()}};
            } else {
                return Value{scalar.get()};
            }
        },
    });
}

/// A place in a text as the parser counts it: lines and columns from 1, columns in characters.
struct Place {
    std::size_t line = 1;
    std::size_t column = 1;

    std::string text() const { return concat("line ", line, ", column ", column); }

    friend auto operator<=>(const Place&, const Place&) = default;
};

Place place_of(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t newline = before.rfind('\n');
    const std::string_view line =
        newline == std::string_view::npos ? before : before.substr(newline + 1);
    const auto is_first_byte = [](char byte) { return (static_cast<u8>(byte) & 0xC0U) != 0x80; };
    return {static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1,
            static_cast<std::size_t>(std::ranges::count_if(line, is_first_byte)) + 1};
}

/// Why and where the parser stopped.
struct Mistake {
    Place place;
    std::string description;

    std::string text() const { return concat(place.text(), ": ", description); }
};

std::expected<Table, Mistake> parse_toml(std::string_view text) {
    try {
        return convert_table(toml::parse(text));
    } catch (const toml::parse_error& error) {
        const toml::source_position& where = error.source().begin;
        return std::unexpected(
            Mistake{{where.line, where.column}, std::string(error.description())});
    }
}

/// The first mistake of a text that goes beyond the key limits: the parser's, if it would stop
/// before the key. The lines before the key are within the limits, and so safe to parse; the
/// parser puts the end of a text behind its last line break.
std::string first_mistake(std::string_view text, const KeyExcess& excess) {
    const std::size_t newline = text.rfind('\n', excess.offset);
    if (newline != std::string_view::npos) {
        const auto before = parse_toml(text.substr(0, newline + 1));
        if (!before && before.error().place <= place_of(text, newline)) {
            return before.error().text();
        }
    }
    return concat(place_of(text, excess.offset).text(), ": ", excess.problem);
}

} // namespace

Loaded<Table> parse(std::string_view file, std::string_view text) {
    const auto refuse_text = [file](const auto&... message) {
        return refuse(ContentError::Parse{std::string(file), concat(message...)});
    };
    if (text.size() > MAX_FILE_BYTES) {
        return refuse_text("the file is larger than ", MAX_FILE_BYTES >> 20, " MiB");
    }
    if (const auto excess = find_key_excess(text)) {
        return refuse_text(first_mistake(text, *excess));
    }
    auto table = parse_toml(text);
    if (!table) {
        return refuse_text(table.error().text());
    }
    return std::move(*table);
}

} // namespace sim::content
