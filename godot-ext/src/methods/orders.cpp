// The player's orders. Each method only queues: the next `advance` checks the orders and carries
// them out, in the order given, and reports the player's rejections.

#include "methods/battalions.hpp"
#include "methods/game.hpp"
#include "methods/narrow.hpp"
#include "rules/path_finder.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

using sim::sim::Command;

// Yields one identifier per entry, in the same order. Nothing is looked up or dropped: duplicates
// stay, and an entry of -1 becomes the largest identifier, left for the order's own checks.
std::vector<sim::DivisionId> division_ids(const PackedInt64Array& ids) {
    std::vector<sim::DivisionId> divisions;
    divisions.reserve(ids.size());
    for (const std::int64_t id : ids.items()) {
        divisions.push_back(narrow<sim::DivisionId>(id));
    }
    return divisions;
}

// Takes the list by value because each order is moved out of it, so callers hand theirs over. The
// queue receives the orders in list order, and an empty list queues nothing.
void submit_all(sim::sim::Simulation& game, std::vector<Command> orders) {
    for (Command& order : orders) {
        game.submit(std::move(order));
    }
}

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): a keyword takes a trailing underscore
void QuorvelGame::set_player(std::int64_t new_, std::int64_t old) {
    // The old country goes back to the computer first, so that naming the same country again
    // leaves it with the player.
    if (const auto country = narrow_unless_negative<sim::CountryId>(old)) {
        // A negative `old` queues nothing here, so a first choice of country needs no previous
        // one.
        game_.submit(sim::sim::SetAi{.country = *country, .enabled = true});
    }
    // With 3 for both arguments the queue holds enabled = true, then enabled = false, and country
    // 3 ends up without the computer. A negative `new_` leaves only the hand-back.
    if (const auto country = narrow_unless_negative<sim::CountryId>(new_)) {
        game_.submit(sim::sim::SetAi{.country = *country, .enabled = false});
    }
}

void QuorvelGame::declare_war(std::int64_t country, std::int64_t target) {
    // Neither argument has a sign test, so -1 is queued as the largest identifier instead of being
    // skipped as in `set_player`.
    game_.submit(sim::sim::DeclareWar{.country = narrow<sim::CountryId>(country),
                                      .target = narrow<sim::CountryId>(target)});
}

void QuorvelGame::annex(std::int64_t province, std::int64_t country) {
    // `country` is the receiver, not the issuer. That is why `reported` leaves this order out, and
    // a refused annexation never shows up in the result of `advance`.
    game_.submit(sim::sim::SetOwner{.province = narrow<sim::ProvinceId>(province),
                                    .country = narrow<sim::CountryId>(country)});
}

void QuorvelGame::set_production(std::int64_t country, std::int64_t equipment,
                                 std::int64_t factories) {
    // Raising to 0 has to come before narrowing: -1 factories would otherwise wrap to 4294967295.
    // A negative equipment therefore means equipment 0, not "none". Only the lower end is bounded;
    // larger values still lose their high bits.
    game_.submit(sim::sim::SetProduction{
        .country = narrow<sim::CountryId>(country),
        .equipment = narrow<sim::content::EquipmentId>(at_least_zero(equipment)),
        .factories = narrow<sim::u32>(at_least_zero(factories))});
}

void QuorvelGame::queue_construction(std::int64_t country, std::int64_t state, std::int64_t kind) {
    // The two arguments treat negatives differently: a kind of -1 selects kind 0, while a state of
    // -1 wraps to the largest identifier.
    game_.submit(sim::sim::QueueConstruction{
        .country = narrow<sim::CountryId>(country),
        .state = narrow<sim::StateId>(state),
        .kind = narrow<sim::content::ConstructionId>(at_least_zero(kind))});
}

void QuorvelGame::cancel_construction(std::int64_t country, std::int64_t index) {
    // The index is not raised to 0, so -1 becomes 4294967295 and does not point at the first
    // entry. It is resolved only when the order is carried out, after the orders queued before it.
    game_.submit(sim::sim::CancelConstruction{.country = narrow<sim::CountryId>(country),
                                              .index = narrow<sim::u32>(index)});
}

// NOLINTNEXTLINE(readability-identifier-naming): a keyword takes a trailing underscore
void QuorvelGame::recruit(std::int64_t country, std::int64_t template_, std::int64_t province) {
    game_.submit(
        sim::sim::RecruitDivision{.country = narrow<sim::CountryId>(country),
                                  .template_ = narrow<sim::military::TemplateIndex>(template_),
                                  .province = narrow<sim::ProvinceId>(province)});
}

void QuorvelGame::add_template(std::int64_t country, const String& name,
                               const PackedInt32Array& battalions) {
    // Without an index the template is a new one; the counts always fit the content.
    game_.submit(sim::sim::SetTemplate{.country = narrow<sim::CountryId>(country),
                                       .index = std::nullopt,
                                       .name = name.utf8(),
                                       .battalions = battalion_counts(*game_.content, battalions)});
}

// Unlike its neighbours this method reads the world at once, since the caller needs the two
// figures straight away. Of five divisions, with one foreign, one already at the target, one cut
// off and two with a route, it returns sent 2 and unreachable 1. An identifier given twice is
// counted and queued twice.
Dictionary QuorvelGame::move_divisions(std::int64_t country, const PackedInt64Array& ids,
                                       std::int64_t target) {
    const auto mover = narrow<sim::CountryId>(country);
    const auto destination = narrow<sim::ProvinceId>(target);
    sim::military::PathFinder paths(game_.geo, *game_.content, game_.world);
    std::vector<Command> orders;
    std::int64_t unreachable = 0;
    // Divisions that are not the country's, or are there already, count in neither figure. The
    // route is only tested: the order searches again when it is carried out.
    for (const std::int64_t id : ids.items()) {
        const sim::military::Division* division = game_.world.division(narrow<sim::DivisionId>(id));
        // The null test must stay first, because the other two read through the pointer.
        if (division == nullptr || division->owner != mover || division->location == destination) {
            continue;
        }
        // The search starts from where the division stands now, before any order still in the
        // queue has been carried out.
        if (paths.find_path(mover, division->location, destination)) {
            orders.emplace_back(sim::sim::MoveDivision{
                .country = mover, .division = division->id, .target = destination});
        } else {
            ++unreachable;
        }
    }
    // Counted before the list is moved away, after which its size can no longer be relied on.
    const std::size_t sent = orders.size();
    submit_all(game_, std::move(orders));

    Dictionary result;
    result.set("sent", sent);
    result.set("unreachable", unreachable);
    return result;
}

// No division is looked up here, unlike in `move_divisions`: each identifier gives one order, even
// an unknown or foreign one, and nothing is returned about them.
void QuorvelGame::stop_divisions(std::int64_t country, const PackedInt64Array& ids) {
    const auto owner = narrow<sim::CountryId>(country);
    std::vector<Command> orders;
    for (const sim::DivisionId division : division_ids(ids)) {
        orders.emplace_back(sim::sim::StopDivision{.country = owner, .division = division});
    }
    submit_all(game_, std::move(orders));
}

void QuorvelGame::create_army(std::int64_t country) {
    // No identifier can be returned, since the army does not exist until the order is carried out.
    game_.submit(sim::sim::CreateArmy{.country = narrow<sim::CountryId>(country)});
}

void QuorvelGame::disband_army(std::int64_t country, std::int64_t army) {
    // A negative army is not "none" here: -1 wraps to the largest identifier.
    game_.submit(sim::sim::DisbandArmy{.country = narrow<sim::CountryId>(country),
                                       .army = narrow<sim::ArmyId>(army)});
}

void QuorvelGame::assign_to_army(std::int64_t country, std::int64_t army,
                                 const PackedInt64Array& ids) {
    // A negative army is passed as no army, so the sign must be tested before narrowing. All
    // divisions travel in a single order, which is queued even when the list is empty.
    game_.submit(sim::sim::AssignToArmy{.country = narrow<sim::CountryId>(country),
                                        .army = narrow_unless_negative<sim::ArmyId>(army),
                                        .divisions = division_ids(ids)});
}

void QuorvelGame::assign_commander(std::int64_t country, std::int64_t army,
                                   std::int64_t commander) {
    // Only the commander may be absent: a negative one is passed as none, whereas a negative army
    // wraps to a large identifier.
    game_.submit(sim::sim::AssignCommander{
        .country = narrow<sim::CountryId>(country),
        .army = narrow<sim::ArmyId>(army),
        .commander = narrow_unless_negative<sim::CommanderId>(commander)});
}

} // namespace quorvel
