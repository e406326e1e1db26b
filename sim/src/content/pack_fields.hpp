/*
 * Binds the keys of pack texts to members of the content structs, one `fields` table per record.
 * Reading follows a table to fill a struct from a TOML value, and `fingerprint` writes a whole
 * Content through the same tables and hashes the text. `merge_pack` also walks the PackInfo table
 * to strip its keys from each manifest, so a key added there no longer reaches the merged
 * `pack.toml`.
 */
#pragma once

// The keys of every record in a pack, in declared order. The pack reader and the fingerprint both
// follow these tables, so a change here changes the fingerprint and locks out every saved game.
// A record that is read before its names are resolved goes by "Raw..." in error texts.

#include "content/content.hpp"
#include "json/fields.hpp"

namespace sim::json {

// clang-format off

template <> inline constexpr auto fields<content::PackInfo> = record("PackInfo",
    field("id", &content::PackInfo::id),
    field("name", &content::PackInfo::name),
    field("version", &content::PackInfo::version),
    defaulted("requires", &content::PackInfo::requires_));

// A later pack merges into `[scenario]` key by key: one that gives only `start_year` leaves the
// month and day of an earlier pack in force.
template <> inline constexpr auto fields<content::Scenario> = record("Scenario",
    field("start_year", &content::Scenario::start_year),
    field("start_month", &content::Scenario::start_month),
    field("start_day", &content::Scenario::start_day),
    field("starting_stockpile_days", &content::Scenario::starting_stockpile_days));

// Rules merge key by key as well, and their values are part of the hashed text, so a pack that
// alters just `supply_range` already counts as different content.
template <> inline constexpr auto fields<content::Rules> = record("Rules",
    field("factory_output", &content::Rules::factory_output),
    field("construction_output", &content::Rules::construction_output),
    field("max_factories_per_project", &content::Rules::max_factories_per_project),
    field("consumer_goods_permille", &content::Rules::consumer_goods_permille),
    field("efficiency_start", &content::Rules::efficiency_start),
    field("efficiency_cap", &content::Rules::efficiency_cap),
    field("max_infrastructure", &content::Rules::max_infrastructure),
    field("max_battalions", &content::Rules::max_battalions),
    field("training_hours", &content::Rules::training_hours),
    field("supply_range", &content::Rules::supply_range),
    field("supply_falloff", &content::Rules::supply_falloff),
    field("supply_per_infrastructure", &content::Rules::supply_per_infrastructure),
    field("attrition_below", &content::Rules::attrition_below),
    defaulted("fuel_resource", &content::Rules::fuel_resource),
    field("divisions_per_army", &content::Rules::divisions_per_army),
    field("commander_attack_per_level", &content::Rules::commander_attack_per_level),
    field("commander_defense_per_level", &content::Rules::commander_defense_per_level),
    field("commander_logistics_per_level", &content::Rules::commander_logistics_per_level),
    field("commander_planning_per_level", &content::Rules::commander_planning_per_level),
    field("commander_experience_per_level", &content::Rules::commander_experience_per_level));

// The reader of a resource first takes the entry as a map of texts, so a key added here for a
// number or a flag would be refused before this table is used.
template <> inline constexpr auto fields<content::ResourceDef> = record("ResourceDef",
    defaulted("id", &content::ResourceDef::id),
    defaulted("name", &content::ResourceDef::name));

// `resources` is a dense list by id, while a pack gives names. The reader of RawEquipment sends
// this key to `amounts`, a map from names to u64, and leaves the list itself empty.
template <> inline constexpr auto fields<content::EquipmentDef> = record("RawEquipment",
    field("id", &content::EquipmentDef::id),
    field("name", &content::EquipmentDef::name),
    field("unit", &content::EquipmentDef::unit),
    field("cost", &content::EquipmentDef::cost),
    defaulted("resources", &content::EquipmentDef::resources),
    defaulted("ai_weight", &content::EquipmentDef::ai_weight),
    defaulted("start_share", &content::EquipmentDef::start_share),
    defaulted("start_stock_per_million", &content::EquipmentDef::start_stock_per_million));

// `equipment` goes to `amounts` in the same way. The redirection picks members by type, not by
// key, so a second IdList of u64 in this record would fill the same map.
template <> inline constexpr auto fields<content::BattalionDef> = record("RawBattalion",
    field("id", &content::BattalionDef::id),
    field("name", &content::BattalionDef::name),
    field("manpower", &content::BattalionDef::manpower),
    defaulted("equipment", &content::BattalionDef::equipment),
    field("speed", &content::BattalionDef::speed),
    field("attack", &content::BattalionDef::attack),
    field("defense", &content::BattalionDef::defense),
    field("width", &content::BattalionDef::width),
    defaulted("armored", &content::BattalionDef::armored),
    defaulted("symbol", &content::BattalionDef::symbol),
    defaulted("supply", &content::BattalionDef::supply),
    defaulted("fuel", &content::BattalionDef::fuel));

// Entries with the same `id` are joined before they are read: an overlay with only `id` and `cost`
// changes the cost and keeps the earlier `name` and `effect`.
template <> inline constexpr auto fields<content::ConstructionDef> = record("RawConstruction",
    field("id", &content::ConstructionDef::id),
    field("name", &content::ConstructionDef::name),
    field("effect", &content::ConstructionDef::effect),
    field("cost", &content::ConstructionDef::cost));

// The amounts behind `battalions` are u8, not u64 as in the other two raw records, so a template
// holds at most 255 of one battalion.
template <> inline constexpr auto fields<content::TemplateDef> = record("RawTemplate",
    field("id", &content::TemplateDef::id),
    field("name", &content::TemplateDef::name),
    defaulted("role", &content::TemplateDef::role),
    field("battalions", &content::TemplateDef::battalions));

template <> inline constexpr auto fields<content::TerrainDef> = record("TerrainDef",
    field("id", &content::TerrainDef::id),
    field("movement", &content::TerrainDef::movement),
    field("density", &content::TerrainDef::density),
    field("defense", &content::TerrainDef::defense),
    field("width", &content::TerrainDef::width));

// Packs fill RawDeposit, which has a table of its own and keeps `terrain` and `resource` as texts.
// A new key for deposits needs an entry in both tables.
template <> inline constexpr auto fields<content::DepositRule> = record("DepositRule",
    field("id", &content::DepositRule::id),
    field("terrain", &content::DepositRule::terrain),
    field("resource", &content::DepositRule::resource),
    field("chance", &content::DepositRule::chance),
    field("min", &content::DepositRule::min),
    field("max", &content::DepositRule::max),
    field("south", &content::DepositRule::south));

// `fingerprint` clears the eras before it writes, so neither these keys nor the values of an era
// affect the hash.
template <> inline constexpr auto fields<content::EraDef> = record("EraDef",
    field("id", &content::EraDef::id),
    field("name", &content::EraDef::name),
    field("start", &content::EraDef::start),
    field("decor", &content::EraDef::decor),
    field("heading_font", &content::EraDef::heading_font),
    field("body_font", &content::EraDef::body_font),
    field("body_size", &content::EraDef::body_size),
    field("colors", &content::EraDef::colors));

// `Content::fingerprint` has no entry here, which keeps a stored hash from feeding into the next
// one.
template <> inline constexpr auto fields<content::Content> = record("Content",
    field("packs", &content::Content::packs),
    field("scenario", &content::Content::scenario),
    field("rules", &content::Content::rules),
    field("resources", &content::Content::resources),
    field("equipment", &content::Content::equipment),
    field("battalions", &content::Content::battalions),
    field("constructions", &content::Content::constructions),
    field("templates", &content::Content::templates),
    field("terrain", &content::Content::terrain),
    field("deposits", &content::Content::deposits),
    field("eras", &content::Content::eras),
    field("fuel", &content::Content::fuel));

// clang-format on

} // namespace sim::json
