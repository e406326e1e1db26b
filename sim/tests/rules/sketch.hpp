#pragma once

// Small worlds drawn by hand, so that a test shows the very case it is about.

#include "content/content.hpp"
#include "game/simulation.hpp"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim::sketch {

/// Cells along each side of a province. Neighbouring centres lie this far apart.
inline constexpr u32 PROVINCE_SIDE = 10;

/// The population of each land province.
inline constexpr u64 INHABITANTS = 100'000;

/// The infrastructure of each state: a step between neighbours on plains costs 10000.
inline constexpr u8 INFRASTRUCTURE = 3;
inline constexpr u64 PLAINS_STEP = 10'000;

// The templates of the base content, in its order.
inline constexpr military::TemplateIndex INFANTRY{0};
inline constexpr military::TemplateIndex MOTORIZED{1};
inline constexpr military::TemplateIndex ARMORED{2};

/// A world to draw.
///
/// `map` has one text a row and one character a province, and the provinces are numbered row by
/// row from the top left. A letter is a plains province of the state of that letter ('a' is state
/// 0, 'b' state 1 and so on), and `~` is sea. A state's seat is its first province.
///
/// `countries` gives, for each country, the letters of the states that it owns and controls. Its
/// capital is the seat of the first; a country without states is dead. States of no country are
/// unowned land. Every country is played by hand, on the first hour of 1 January 1936.
struct Sketch {
    std::vector<std::string> map;
    std::vector<std::string> countries;
};

sim::Simulation build(const Sketch& sketch,
                      std::shared_ptr<const content::Content> content = content::Content::base());

/// The base content with other rules.
std::shared_ptr<const content::Content>
base_with(const std::invocable<content::Content&> auto& change) {
    auto content = std::make_shared<content::Content>(*content::Content::base());
    change(*content);
    return content;
}

/// A ready division of the country's template, raised without paying for it.
DivisionId raise(sim::Simulation& game, CountryId owner, ProvinceId location,
                 military::TemplateIndex design = INFANTRY);

military::Division& division(sim::Simulation& game, DivisionId id);

void declare_war(sim::Simulation& game, CountryId attacker, CountryId defender);

/// Hands control of a province to another country, leaving its owner.
void occupy(sim::Simulation& game, ProvinceId province, CountryId occupier);

/// Sends a division on its way, as a player's order would.
void send(sim::Simulation& game, DivisionId id, ProvinceId target);

/// Applies one order, and gives its verdict.
Verdict apply(sim::Simulation& game, const sim::Command& order);

void run_hours(sim::Simulation& game, u32 hours);

/// Orders in their saved form, which tells them apart as well as the rules do.
std::vector<std::string> written(const std::vector<sim::Command>& orders);

/// The messages of all refused orders, in the order refused.
std::vector<std::string_view> messages(const sim::TickReport& report);

} // namespace sim::sketch
