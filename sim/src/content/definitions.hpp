#pragma once

// The game data that content packs define, after their names were resolved to identifiers.

#include "content/terrain.hpp"
#include "json/fields.hpp"
#include "support/id.hpp"
#include "support/numbers.hpp"

#include <map>
#include <string>
#include <vector>

namespace sim::content {

// An identifier is the position of a definition in its merged file.
using ResourceId = Id<struct ResourceTag, u16>;
using EquipmentId = Id<struct EquipmentTag, u16>;
using ConstructionId = Id<struct ConstructionTag, u16>;
using BattalionId = Id<struct BattalionTag, u32>;

// Dense lists: one entry for each definition of that kind.
using ResourceAmounts = IdList<ResourceId, u64>;
using EquipmentAmounts = IdList<EquipmentId, u64>;
using BattalionCounts = IdList<BattalionId, u8>;

/// A pack's manifest.
struct PackInfo {
    std::string id;
    std::string name;
    std::string version;                ///< free text, never interpreted
    std::vector<std::string> requires_; ///< ids of the packs that must load before this one
};

struct Scenario {
    i32 start_year = 0;
    u32 start_month = 0;
    u32 start_day = 0;
    u64 starting_stockpile_days = 0; ///< days of production that the first stockpile covers
};

struct Rules {
    u64 factory_output = 0;            ///< milli-points a day per military factory
    u64 construction_output = 0;       ///< milli-points a day per civilian factory
    u64 max_factories_per_project = 0; ///< civilian factories
    u64 consumer_goods_permille = 0;   ///< share of the civilian factories that does not build
    u32 efficiency_start = 0;          ///< permille, of a factory new to a line
    u32 efficiency_cap = 0;            ///< permille
    u8 max_infrastructure = 0;         ///< highest level that construction reaches
    u32 max_battalions = 0;            ///< in a template set by an order
    u32 training_hours = 0;
    u64 supply_range = 0;              ///< route cost up to which supply is full
    u64 supply_falloff = 0;            ///< further route cost over which it fades to nothing
    u64 supply_per_infrastructure = 0; ///< units a day that a state carries per level
    u32 attrition_below = 0;           ///< permille of supply
    std::string fuel_resource;         ///< a resource's id, or empty for none
    u32 divisions_per_army = 0;
    // Permille for each skill level above 1.
    u32 commander_attack_per_level = 0;
    u32 commander_defense_per_level = 0;
    u32 commander_logistics_per_level = 0;
    u32 commander_planning_per_level = 0;
    u32 commander_experience_per_level = 0; ///< battle hours for each skill gained
};

struct ResourceDef {
    std::string id;
    std::string name;
};

struct EquipmentDef {
    std::string id;
    std::string name;
    std::string unit;          ///< the word it is counted in
    u64 cost = 1;              ///< milli-points per unit; at least 1
    ResourceAmounts resources; ///< consumed per factory and day
    u32 ai_weight = 0;         ///< share of the military factories that computer opponents aim for
    u64 start_share = 0;       ///< percent of the military factories at the start
    u64 start_stock_per_million = 0;
};

struct BattalionDef {
    std::string id;
    std::string name;
    u64 manpower = 0;
    EquipmentAmounts equipment;
    u64 speed = 0; ///< milli-pixels an hour; 1000 is about 5 km/h
    u64 attack = 0;
    u64 defense = 0;
    u32 width = 0; ///< frontage in battle
    bool armored = false;
    std::string symbol = "infantry"; ///< family of map symbols
    u64 supply = 0;                  ///< units a day
    u64 fuel = 0;                    ///< units a day
};

enum class ConstructionEffect : u8 { CivilianFactory, MilitaryFactory, Infrastructure };

struct ConstructionDef {
    std::string id;
    std::string name;
    ConstructionEffect effect = ConstructionEffect::CivilianFactory;
    u64 cost = 1; ///< milli-points; at least 1
};

/// What the starting scenario and the computer opponents use a template for.
enum class TemplateRole : u8 { Line, Mobile, Armored, Custom };

struct TemplateDef {
    std::string id;
    std::string name;
    TemplateRole role = TemplateRole::Custom;
    BattalionCounts battalions;
};

struct TerrainDef {
    std::string id;
    u32 movement = 0; ///< cost factor in tenths: plains are 10
    u64 density = 0;  ///< people per 1000 cells
    u64 defense = 0;  ///< permille of the attackers' fire that it absorbs
    u32 width = 0;    ///< frontage of each side in battle
};

/// Rolled once for every province of its terrain when a world is made.
struct DepositRule {
    std::string id;
    geo::Terrain terrain = geo::Terrain::Ocean;
    ResourceId resource;
    u32 chance = 0; ///< percent
    u32 min = 0;    ///< daily extraction; at most `max`
    u32 max = 0;
    bool south = false; ///< only in the warm south
};

/// A look of the user interface. The simulation never reads it.
struct EraDef {
    std::string id;
    std::string name;
    i32 start = 0; ///< year
    std::string decor;
    std::string heading_font;
    std::string body_font;
    u32 body_size = 0;
    std::map<std::string, std::string> colors; ///< role to HTML colour
};

} // namespace sim::content

template <>
inline constexpr auto sim::json::value_names<sim::content::ConstructionEffect> =
    names("civilian_factory", "military_factory", "infrastructure");

template <>
inline constexpr auto sim::json::value_names<sim::content::TemplateRole> =
    names("line", "mobile", "armored", "custom");
