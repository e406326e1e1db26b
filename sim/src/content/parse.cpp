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

/// Where the parser would say that the byte at `offset` is, with columns counted in characters.
std::string position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t newline = before.rfind('\n');
    const std::string_view line =
        newline == std::string_view::npos ? before : before.substr(newline + 1);
    const auto is_first_byte = [](char byte) { return (static_cast<u8>(byte) & 0xC0U) != 0x80; };
    return concat("line ", std::ranges::count(before, '\n') + 1, ", column ",
                  std::ranges::count_if(line, is_first_byte) + 1);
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
        return refuse_text(position(text, excess->offset), ": ", excess->problem);
    }
    try {
        return convert_table(toml::parse(text));
    } catch (const toml::parse_error& error) {
        const toml::source_position& where = error.source().begin;
        return refuse_text("line ", where.line, ", column ", where.column, ": ",
                           error.description());
    }
}

} // namespace sim::content
