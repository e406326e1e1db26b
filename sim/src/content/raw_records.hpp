#pragma once

// Entries as the packs give them, while they still refer to other definitions by name.

#include "content/pack_fields.hpp"
#include "content/record_reader.hpp"
#include "support/overloaded.hpp"

#include <map>
#include <string>

namespace sim::content {

/// A definition with one dense list, which is still empty: the pack gives it as `amounts`.
template <class Def, class Amount>
struct WithNamedAmounts : Def {
    std::map<std::string, Amount> amounts;
};

using RawEquipment = WithNamedAmounts<EquipmentDef, u64>;
using RawBattalion = WithNamedAmounts<BattalionDef, u64>;
using RawTemplate = WithNamedAmounts<TemplateDef, u8>;

template <class Def, class Amount>
Fit read(const Value& value, WithNamedAmounts<Def, Amount>& raw) {
    return read_record<Def>(
        value, raw,
        Overloaded{
            [&raw]<class Key>(IdList<Key, Amount>&) -> auto& { return raw.amounts; },
            [](auto& member) -> auto& { return member; },
        });
}

/// Unlike any other entry, a resource must be a table, and all its values texts, known keys or not.
inline Fit read(const Value& value, ResourceDef& resource) {
    std::map<std::string, std::string> texts;
    const Fit all_texts = read(value, texts);
    return all_texts ? read_record(value, resource, std::identity{}) : all_texts;
}

struct RawDeposit {
    std::string id;
    std::string terrain;
    std::string resource;
    u32 chance = 0;
    u32 min = 0;
    u32 max = 0;
    bool south = false;
};

} // namespace sim::content

// clang-format off
template <> inline constexpr auto sim::json::fields<sim::content::RawDeposit> = record("RawDeposit",
    field("id", &content::RawDeposit::id),
    field("terrain", &content::RawDeposit::terrain),
    field("resource", &content::RawDeposit::resource),
    field("chance", &content::RawDeposit::chance),
    field("min", &content::RawDeposit::min),
    field("max", &content::RawDeposit::max),
    defaulted("south", &content::RawDeposit::south));
// clang-format on
