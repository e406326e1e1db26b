/*
 * Maps each record's members to the keys of its saved form, one table per type. The tables nest:
 * `WorldState` holds countries and divisions, a `Division` holds a `Template`, and that holds its
 * `TemplateStats`, so a change to an inner table alters every record around it. A member that is
 * not listed reaches neither the save nor the checksum. The map parameters and the orders have
 * tables too, but are not part of `WorldState`.
 */
#pragma once

// The saved form of every record: its keys, in the order they are written. The save format and the
// world checksum both follow from these tables, so any change here needs a new save version.

#include "json/fields.hpp"
#include "model/map_params.hpp"
#include "model/orders.hpp"
#include "model/world.hpp"

namespace sim::json {

// clang-format off

// Dates, chance and the map.

template <> inline constexpr auto fields<date::GameDate> = record("GameDate",
    field("hours", &date::GameDate::hours));

// The state belongs to the world record, so it counts toward the checksum like any other field.
template <> inline constexpr auto fields<rng::Rng> = record("Rng",
    field("state", &rng::Rng::state));

// Saved provinces and states are known by their position, so the map made again from these values
// has to be the same one. That includes `land_ratio`, the only fraction here: if it came back
// slightly changed, the identifiers could point at other land.
template <> inline constexpr auto fields<mapgen::MapGenParams> = record("MapGenParams",
    field("seed", &mapgen::MapGenParams::seed),
    field("width", &mapgen::MapGenParams::width),
    field("height", &mapgen::MapGenParams::height),
    field("land_ratio", &mapgen::MapGenParams::land_ratio),
    field("land_provinces", &mapgen::MapGenParams::land_provinces),
    field("sea_provinces", &mapgen::MapGenParams::sea_provinces),
    field("countries", &mapgen::MapGenParams::countries));

// The economy.

template <> inline constexpr auto fields<economy::ProductionLine> = record("ProductionLine",
    field("factories", &economy::ProductionLine::factories),
    field("efficiency", &economy::ProductionLine::efficiency),
    field("progress", &economy::ProductionLine::progress),
    field("supply", &economy::ProductionLine::supply),
    field("last_output", &economy::ProductionLine::last_output));

// The place in the queue is not a field; it follows from the order of the list, which
// `CancelConstruction` relies on.
template <> inline constexpr auto fields<economy::ConstructionProject> = record("ConstructionProject",
    field("kind", &economy::ConstructionProject::kind),
    field("state", &economy::ConstructionProject::state),
    field("progress", &economy::ConstructionProject::progress));

// Written inside each `Country`, under its `economy` key.
template <> inline constexpr auto fields<economy::Economy> = record("Economy",
    field("stockpile", &economy::Economy::stockpile),
    field("income", &economy::Economy::income),
    field("demand", &economy::Economy::demand),
    field("equipment", &economy::Economy::equipment),
    field("lines", &economy::Economy::lines),
    field("construction", &economy::Economy::construction));

// Carries no identifier: a state's `StateId` is its position in `WorldState::states`, so the
// entries must be written and read in that order.
template <> inline constexpr auto fields<economy::StateData> = record("StateData",
    field("infrastructure", &economy::StateData::infrastructure),
    field("civilian_factories", &economy::StateData::civilian_factories),
    field("military_factories", &economy::StateData::military_factories),
    field("deposits", &economy::StateData::deposits));

// Armies and wars.

template <> inline constexpr auto fields<command::Army> = record("Army",
    field("id", &command::Army::id),
    field("owner", &command::Army::owner),
    field("number", &command::Army::number),
    field("commander", &command::Army::commander));

// The link between a commander and an army is stored on both sides, as `army` here and as
// `commander` in `Army`. A change to only one of them would be saved as it stands.
template <> inline constexpr auto fields<command::Commander> = record("Commander",
    field("id", &command::Commander::id),
    field("owner", &command::Commander::owner),
    field("name", &command::Commander::name),
    field("aggression", &command::Commander::aggression),
    field("skills", &command::Commander::skills),
    field("experience", &command::Commander::experience),
    field("army", &command::Commander::army));

// Saved with each division, as its `bonus`.
template <> inline constexpr auto fields<command::CommandBonus> = record("CommandBonus",
    field("attack", &command::CommandBonus::attack),
    field("defense", &command::CommandBonus::defense),
    field("logistics", &command::CommandBonus::logistics),
    field("planning", &command::CommandBonus::planning));

// Which side is the attacker makes no difference to `at_war`, but swapping the two still changes
// the saved form and so the checksum.
template <> inline constexpr auto fields<war::War> = record("War",
    field("attacker", &war::War::attacker),
    field("defender", &war::War::defender),
    field("since", &war::War::since));

// Its lists can hold serials that are no longer in `WorldState::divisions`, so a check that
// demanded a record for each would refuse a sound save.
template <> inline constexpr auto fields<war::Battle> = record("Battle",
    field("province", &war::Battle::province),
    field("attackers", &war::Battle::attackers),
    field("defenders", &war::Battle::defenders));

// Templates and divisions.

template <> inline constexpr auto fields<military::TemplateStats> = record("TemplateStats",
    field("manpower", &military::TemplateStats::manpower),
    field("equipment", &military::TemplateStats::equipment),
    field("speed", &military::TemplateStats::speed),
    field("attack", &military::TemplateStats::attack),
    field("defense", &military::TemplateStats::defense),
    field("width", &military::TemplateStats::width),
    field("armor_permille", &military::TemplateStats::armor_permille),
    field("supply", &military::TemplateStats::supply),
    field("fuel", &military::TemplateStats::fuel));

// `stats` is written beside the counts it was derived from. Filling in the fields does not run
// `derive_stats`, so the saved numbers stand even if the content's battalions have changed since.
template <> inline constexpr auto fields<military::Template> = record("Template",
    field("name", &military::Template::name),
    field("role", &military::Template::role),
    field("battalions", &military::Template::battalions),
    field("stats", &military::Template::stats));

// `raised` cannot be recovered by counting divisions, as destroyed ones leave the list. With 12
// raised and 3 lost, the next is number 13, not 10.
template <> inline constexpr auto fields<military::Military> = record("Military",
    field("manpower", &military::Military::manpower),
    field("templates", &military::Military::templates),
    field("raised", &military::Military::raised));

// A division at rest has no `Movement` at all. One with an empty `path` would fit this table, yet
// `next` and `destination` stop on it.
template <> inline constexpr auto fields<military::Movement> = record("Movement",
    field("path", &military::Movement::path),
    field("progress", &military::Movement::progress));

// The order differs from the struct's on purpose: `owner` is second here and last there, where the
// layout serves speed. Moving a member in the struct must not move its line here. The whole
// template is written for each division, not an index into the country's list, because the two may
// differ by now.
template <> inline constexpr auto fields<military::Division> = record("Division",
    field("id", &military::Division::id),
    field("owner", &military::Division::owner),
    field("number", &military::Division::number),
    field("template", &military::Division::template_),
    field("location", &military::Division::location),
    field("training", &military::Division::training),
    field("movement", &military::Division::movement),
    field("strength", &military::Division::strength),
    field("organization", &military::Division::organization),
    defaulted("supply", &military::Division::supply),
    field("army", &military::Division::army),
    defaulted("bonus", &military::Division::bonus));

// The world.

template <> inline constexpr auto fields<world::ProvinceState> = record("ProvinceState",
    field("owner", &world::ProvinceState::owner),
    field("controller", &world::ProvinceState::controller),
    field("population", &world::ProvinceState::population));

// `id` repeats the position in `WorldState::countries`, and lookups such as the one in
// `spawn_division` go by position. The two must agree, and beaten countries have to be written as
// well, or all after them would shift.
template <> inline constexpr auto fields<world::Country> = record("Country",
    field("id", &world::Country::id),
    field("tag", &world::Country::tag),
    field("name", &world::Country::name),
    field("color", &world::Country::color),
    field("capital", &world::Country::capital),
    field("alive", &world::Country::alive),
    field("ai", &world::Country::ai),
    field("economy", &world::Country::economy),
    field("military", &world::Country::military));

// The three `next_` counters are saved because the lists cannot give them back. If divisions 0 to
// 9 were raised and 9 was destroyed, the highest serial left is 8, but the next must be 10: a
// battle of the last hour may still name 9.
template <> inline constexpr auto fields<world::WorldState> = record("WorldState",
    field("date", &world::WorldState::date),
    field("provinces", &world::WorldState::provinces),
    field("states", &world::WorldState::states),
    field("countries", &world::WorldState::countries),
    field("divisions", &world::WorldState::divisions),
    field("next_division", &world::WorldState::next_division),
    field("wars", &world::WorldState::wars),
    field("battles", &world::WorldState::battles),
    field("supply", &world::WorldState::supply),
    field("commanders", &world::WorldState::commanders),
    field("armies", &world::WorldState::armies),
    field("next_commander", &world::WorldState::next_commander),
    field("next_army", &world::WorldState::next_army),
    field("rng", &world::WorldState::rng));

// Orders.

template <> inline constexpr auto fields<sim::SetOwner> = record("SetOwner",
    field("province", &sim::SetOwner::province),
    field("country", &sim::SetOwner::country));

// Like every order, it has a `country` member, which `country_of` reads from whichever kind it is
// given.
template <> inline constexpr auto fields<sim::SetProduction> = record("SetProduction",
    field("country", &sim::SetProduction::country),
    field("equipment", &sim::SetProduction::equipment),
    field("factories", &sim::SetProduction::factories));

// Names the same `kind` and `state` as a `ConstructionProject`, but no progress.
template <> inline constexpr auto fields<sim::QueueConstruction> = record("QueueConstruction",
    field("country", &sim::QueueConstruction::country),
    field("state", &sim::QueueConstruction::state),
    field("kind", &sim::QueueConstruction::kind));

// A position, not a lasting identifier: once an entry ahead of it leaves the queue, the same
// `index` means another project.
template <> inline constexpr auto fields<sim::CancelConstruction> = record("CancelConstruction",
    field("country", &sim::CancelConstruction::country),
    field("index", &sim::CancelConstruction::index));

// Carries counts but neither stats nor role, so whoever applies it has to derive the stats, as
// `Template::create` does.
template <> inline constexpr auto fields<sim::SetTemplate> = record("SetTemplate",
    field("country", &sim::SetTemplate::country),
    field("index", &sim::SetTemplate::index),
    field("name", &sim::SetTemplate::name),
    field("battalions", &sim::SetTemplate::battalions));

// `template` is a position in the ordering country's own list, so the same number means different
// templates for different countries.
template <> inline constexpr auto fields<sim::RecruitDivision> = record("RecruitDivision",
    field("country", &sim::RecruitDivision::country),
    field("template", &sim::RecruitDivision::template_),
    field("province", &sim::RecruitDivision::province));

// Gives only the destination; the provinces on the way belong to `Movement::path`.
template <> inline constexpr auto fields<sim::MoveDivision> = record("MoveDivision",
    field("country", &sim::MoveDivision::country),
    field("division", &sim::MoveDivision::division),
    field("target", &sim::MoveDivision::target));

// The division may be gone when the order is applied, in which case `WorldState::division` finds
// null.
template <> inline constexpr auto fields<sim::StopDivision> = record("StopDivision",
    field("country", &sim::StopDivision::country),
    field("division", &sim::StopDivision::division));

// The keys are `country` and `target`, not the `attacker` and `defender` of `War`.
template <> inline constexpr auto fields<sim::DeclareWar> = record("DeclareWar",
    field("country", &sim::DeclareWar::country),
    field("target", &sim::DeclareWar::target));

// `enabled` starts as false although `Country::ai` starts as true, so it should be set explicitly.
template <> inline constexpr auto fields<sim::SetAi> = record("SetAi",
    field("country", &sim::SetAi::country),
    field("enabled", &sim::SetAi::enabled));

// No army identifier is given, since serials come from `next_army`.
template <> inline constexpr auto fields<sim::CreateArmy> = record("CreateArmy",
    field("country", &sim::CreateArmy::country));

// Serials are not reused, so a division that still names a disbanded army can never end up in a
// newer one.
template <> inline constexpr auto fields<sim::DisbandArmy> = record("DisbandArmy",
    field("country", &sim::DisbandArmy::country),
    field("army", &sim::DisbandArmy::army));

// One order covers a whole list of divisions, and all of them get the same `army`.
template <> inline constexpr auto fields<sim::AssignToArmy> = record("AssignToArmy",
    field("country", &sim::AssignToArmy::country),
    field("army", &sim::AssignToArmy::army),
    field("divisions", &sim::AssignToArmy::divisions));

// Here `army` is required and `commander` may be absent; in `AssignToArmy` it is the army that may
// be.
template <> inline constexpr auto fields<sim::AssignCommander> = record("AssignCommander",
    field("country", &sim::AssignCommander::country),
    field("army", &sim::AssignCommander::army),
    field("commander", &sim::AssignCommander::commander));

// Names the variant itself; each of its alternatives has its own table above, and a new kind of
// order needs one too.
template <> inline constexpr std::string_view choice_name<sim::Command> = "Command";

// clang-format on

} // namespace sim::json
