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

} // namespace

Loaded<Table> parse(std::string_view file, std::string_view text) {
    const auto refuse_text = [file](const auto&... message) {
        return refuse(ContentError::Parse{std::string(file), concat(message...)});
    };
    if (text.size() > MAX_FILE_BYTES) {
        return refuse_text("the file is larger than ", MAX_FILE_BYTES >> 20, " MiB");
    }
    if (const auto excess = find_key_excess(text)) {
        const auto line = std::ranges::count(text.substr(0, excess->offset), '\n') + 1;
        return refuse_text("line ", line, ": ", excess->problem);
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
