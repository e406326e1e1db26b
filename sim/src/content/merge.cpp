#include "content/merge.hpp"

#include <algorithm>

namespace sim::content {
namespace {

bool merges_by_id(const Array& overlay) {
    return !overlay.empty() && std::ranges::all_of(overlay, [](const Value& element) {
        return element.find(ID_KEY) != nullptr;
    });
}

void merge_entry(Array& base, Table entry) {
    const auto id = entry.find(ID_KEY);
    const auto remove = entry.extract("remove");
    if (remove && remove.mapped() == Value{true}) {
        base.remove_entry(id->second);
    } else if (Table* match = base.find_entry(id->second)) {
        entry.erase(id); // the match has it already, and is indexed by it
        merge_table(*match, std::move(entry));
    } else {
        base.push_back({std::move(entry)});
    }
}

void merge_value(Value& base, Value overlay) {
    if (base.as<Table>() && overlay.as<Table>()) {
        merge_table(*base.as<Table>(), std::move(*overlay.as<Table>()));
    } else if (base.as<Array>() && overlay.as<Array>() && merges_by_id(*overlay.as<Array>())) {
        for (Value& entry : *overlay.as<Array>()) {
            merge_entry(*base.as<Array>(), std::move(*entry.as<Table>()));
        }
    } else {
        base = std::move(overlay);
    }
}

} // namespace

void merge_table(Table& base, Table overlay) {
    for (auto& [key, value] : overlay) {
        // A key new to the base starts as an empty text, which any value replaces.
        merge_value(base[key], std::move(value));
    }
}

} // namespace sim::content
