/*
 * Turns one order at a time into a change of the world, or into a refusal that carries a message.
 * `apply` uses the order's type to pick a `check` and a `carry_out`, and runs the second only when
 * the first passes, so the effects can index and dereference what the tests have already looked
 * up. Between orders the executor remembers the held states it was given, one country's factory
 * count and the last route. A change of owner or controller drops the first two, and any order but
 * a move drops the route. Wars and changed borders are also noted in the report.
 */
#include "rules/order_executor.hpp"

#include "rules/command.hpp"
#include "rules/economy.hpp"
#include "rules/recruitment.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <numeric>
#include <type_traits>
#include <utility>

namespace sim::sim {
namespace {

/// Parts an army from its commander, who stays with the country.
void relieve_commander(world::WorldState& world, command::Army& army) {
    // The link is stored at both ends, so both are cleared together. An army without a leader is
    // left as it is.
    if (command::Commander* commander = command::leader_of(world, army)) {
        commander->army.reset();
        army.commander.reset();
    }
}

} // namespace

void refresh_alive(world::WorldState& world, CountryId country) {
    world.countries[country].alive = !world.owned_by(country).empty();
}

Verdict OrderExecutor::apply(const Command& order) {
    // One generic lambda serves all kinds of order: overload resolution on `kind` finds the
    // matching `check` and `carry_out`, so a new kind of order needs both overloads before this
    // compiles.
    const auto apply_kind = [this](const auto& kind) -> Verdict {
        if (Verdict verdict = check(kind); !verdict) {
            return verdict;
        }
        // Most effects return nothing and count as a success. Those that return a verdict can
        // still refuse, so theirs is passed on.
        if constexpr (std::is_void_v<decltype(carry_out(kind))>) {
            carry_out(kind);
            return {};
        } else {
            return carry_out(kind);
        }
    };
    // This runs before the order is checked, so a refused order also drops the remembered route.
    // That costs no more than a full search at the next move.
    if (!std::holds_alternative<MoveDivision>(order)) {
        last_search_.reset(); // the order may change what a route search reads
    }
    return std::visit(apply_kind, order);
}

Verdict OrderExecutor::check_country(CountryId country) const {
    if (!world_.countries.contains(country)) {
        // The lookup has to come first, because the test of `alive` indexes the list with this id.
        return refuse("no such country");
    }
    if (!world_.countries[country].alive) {
        return refuse("country no longer exists");
    }
    return {};
}

Verdict OrderExecutor::check_division(CountryId country, DivisionId id) const {
    const military::Division* division = world_.division(id);
    if (!division) {
        return refuse("no such division");
    }
    if (division->owner != country) {
        return refuse("division belongs to another country");
    }
    // The country itself is not tested: matching the owner of an existing division is enough here.
    return {};
}

Verdict OrderExecutor::check_army(CountryId country, ArmyId id) const {
    if (Verdict verdict = check_country(country); !verdict) {
        return verdict;
    }
    const command::Army* army = world_.army(id);
    if (!army) {
        return refuse("no such army");
    }
    if (army->owner != country) {
        return refuse("army belongs to another country");
    }
    return {};
}

// Countries and land.

Verdict OrderExecutor::check(const SetOwner& order) const {
    if (!geo_.provinces.contains(order.province)) {
        return refuse("no such province");
    }
    if (!geo_.provinces[order.province].is_land()) {
        return refuse("sea provinces cannot be owned");
    }
    // Being alive is not required, unlike in `check_country`: a country without land may receive a
    // province, and `carry_out` then sets it alive again.
    if (!world_.countries.contains(order.country)) {
        return refuse("no such country");
    }
    return {};
}

void OrderExecutor::carry_out(const SetOwner& order) {
    // Both are dropped before the early return below, since the controller may change even when
    // the owner stays the same. From here on `military_factories` has the held states worked out
    // afresh.
    held_ = nullptr;
    factories_held_.reset();
    world::ProvinceState& province = world_.provinces[order.province];
    province.controller = order.country;
    const std::optional<CountryId> previous = std::exchange(province.owner, order.country);
    // With the owner unchanged, only the controller was set, so no border is reported and nobody's
    // `alive` can differ. A province that had no owner never matches here.
    if (previous == order.country) {
        return;
    }
    report_.borders_changed = true;
    // This must follow the exchange above: a country that has just lost its only province then
    // owns none and is marked as no longer alive.
    if (previous) {
        refresh_alive(world_, *previous);
    }
    world_.countries[order.country].alive = true;
}

Verdict OrderExecutor::check(const DeclareWar& order) const {
    // Both sides must exist and be alive, and a fault of the declaring country is reported before
    // one of its target.
    for (const CountryId side : {order.country, order.target}) {
        if (Verdict verdict = check_country(side); !verdict) {
            return verdict;
        }
    }
    if (order.target == order.country) {
        return refuse("cannot declare war on yourself");
    }
    if (world_.at_war(order.country, order.target)) {
        return refuse("already at war");
    }
    return {};
}

void OrderExecutor::carry_out(const DeclareWar& order) {
    world_.wars.push_back({order.country, order.target, world_.date});
    report_.events.emplace_back(war::WarDeclared{order.country, order.target});
}

Verdict OrderExecutor::check(const SetAi& order) const {
    if (!world_.countries.contains(order.country)) {
        return refuse("no such country");
    }
    return {};
}

void OrderExecutor::carry_out(const SetAi& order) {
    world_.countries[order.country].ai = order.enabled;
}

// The economy.

Verdict OrderExecutor::check(const SetProduction& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    if (!content_.equipment.contains(order.equipment)) {
        return refuse("no such equipment");
    }
    const auto& lines = world_.countries[order.country].economy.lines;
    // The ordered count replaces the line's present one instead of adding to it. With lines of 5
    // and 3 factories, an order for 4 on the second gives 5 + 4 = 9, which passes with 9 military
    // factories and is refused with 8.
    u64 total = 0;
    for (const content::EquipmentId kind : lines.ids()) {
        total += kind == order.equipment ? order.factories : lines[kind].factories;
    }
    if (total > military_factories(order.country)) {
        return refuse("not enough military factories");
    }
    return {};
}

u32 OrderExecutor::military_factories(CountryId country) const {
    // Only one country is remembered, so a question about another one counts again and overwrites
    // it. The field is mutable because the const `check` of a production order comes through here.
    if (!factories_held_ || factories_held_->first != country) {
        const u32 military =
            held_ ? economy::industry(content_, world_, (*held_)[country]).military
                  : economy::industry(content_, world_, economy::held_states(geo_, world_, country))
                        .military;
        factories_held_.emplace(country, military);
    }
    return factories_held_->second;
}

void OrderExecutor::carry_out(const SetProduction& order) {
    world_.countries[order.country].economy.set_line_factories(order.equipment, order.factories,
                                                               content_.rules.efficiency_start);
}

Verdict OrderExecutor::check(const QueueConstruction& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    return economy::check_construction(geo_, content_, world_, order.country, order.state,
                                       order.kind);
}

void OrderExecutor::carry_out(const QueueConstruction& order) {
    world_.countries[order.country].economy.construction.push_back({order.kind, order.state});
}

Verdict OrderExecutor::check(const CancelConstruction& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    // An empty queue refuses every index, as its size is 0.
    if (order.index >= world_.countries[order.country].economy.construction.size()) {
        return refuse("no such construction project");
    }
    return {};
}

void OrderExecutor::carry_out(const CancelConstruction& order) {
    auto& queue = world_.countries[order.country].economy.construction;
    // Later projects move up one place, so the next order in a run counts in the shortened queue.
    // With A, B and C queued, cancelling index 0 and then index 1 removes A and C.
    queue.erase(queue.begin() + order.index);
}

// Templates and divisions.

Verdict OrderExecutor::check(const SetTemplate& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    if (order.battalions.size() != content_.battalions.size()) {
        return refuse("template does not match the loaded content");
    }
    // The `u64{0}` start makes the sum run in 64 bits. In 32 bits, counts of 4294967295 and 2
    // would wrap to 1 and pass the limit.
    const u64 battalions =
        std::accumulate(order.battalions.begin(), order.battalions.end(), u64{0});
    if (battalions == 0 || battalions > content_.rules.max_battalions) {
        return refuse("template needs 1 to 20 battalions"); // interfaces translate this very text
    }
    if (is_blank(order.name)) {
        return refuse("template needs a name");
    }
    if (order.index && !world_.countries[order.country].military.templates.contains(*order.index)) {
        return refuse("no such template");
    }
    return {};
}

void OrderExecutor::carry_out(const SetTemplate& order) {
    // A replaced template also takes the `Custom` role, whatever role it had before. It keeps its
    // place in the list, while a new one goes to the end.
    auto design = military::Template::create(content_, order.name, content::TemplateRole::Custom,
                                             order.battalions);
    auto& templates = world_.countries[order.country].military.templates;
    if (order.index) {
        templates[*order.index] = std::move(design);
    } else {
        templates.push_back(std::move(design));
    }
}

Verdict OrderExecutor::check(const RecruitDivision& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    if (!world_.provinces.contains(order.province)) {
        return refuse("no such province");
    }
    if (!world_.provinces[order.province].is_held_by(order.country)) {
        return refuse("divisions must be raised in own land provinces");
    }
    const world::Country& country = world_.countries[order.country];
    if (!country.military.templates.contains(order.template_)) {
        return refuse("no such template");
    }
    const military::Template& design = country.military.templates[order.template_];
    if (!military::has_manpower_for(country, design)) {
        return refuse("not enough manpower");
    }
    if (!military::has_equipment_for(country, design)) {
        return refuse("not enough equipment");
    }
    // Tested here, before anything is paid, because this order's `carry_out` returns nothing and
    // could not refuse halfway.
    if (!world::has_serial_left(world_.next_division)) {
        return refuse("no identifiers left");
    }
    return {};
}

void OrderExecutor::carry_out(const RecruitDivision& order) {
    world::Country& country = world_.countries[order.country];
    const military::TemplateStats& cost = country.military.templates[order.template_].stats;
    // Neither subtraction looks at what is in stock. They rely on `check` having found enough
    // manpower and equipment against the same world just before.
    country.military.manpower -= cost.manpower;
    for (const content::EquipmentId kind : cost.equipment.ids()) {
        country.economy.equipment[kind] -= cost.equipment[kind];
    }
    world_.spawn_division(order.country, order.template_, order.province,
                          content_.rules.training_hours);
}

Verdict OrderExecutor::check(const MoveDivision& order) const {
    if (Verdict verdict = check_division(order.country, order.division); !verdict) {
        return verdict;
    }
    // The lookup cannot give null here, since `check_division` has just found this division.
    if (!world_.division(order.division)->is_ready()) {
        return refuse("division is still training");
    }
    if (!geo_.provinces.contains(order.target)) {
        return refuse("no such province");
    }
    return {};
}

Verdict OrderExecutor::carry_out(const MoveDivision& order) {
    military::Division& division = *world_.division_mut(order.division);
    std::optional<military::Route> route =
        search_route(order.country, division.location, order.target);
    // The old movement is untouched until a route is found, so a division refused a new target
    // keeps going where it was headed.
    if (!route) {
        return refuse("no path to target");
    }
    division.movement = military::Movement{.path = std::move(*route)};
    return {};
}

std::optional<military::Route> OrderExecutor::search_route(CountryId country, ProvinceId from,
                                                           ProvinceId to) {
    // A search that found no path is remembered too, so repeating it returns the empty route
    // without searching again.
    if (last_search_ && last_search_->country == country && last_search_->from == from &&
        last_search_->to == to) {
        return last_search_->route;
    }
    // Only moves since the last search, if there is one: the finder sees the world it saw then.
    std::optional<military::Route> route = last_search_ ? paths_.find_path_again(country, from, to)
                                                        : paths_.find_path(country, from, to);
    last_search_.emplace(LastSearch{.country = country, .from = from, .to = to, .route = route});
    return route;
}

Verdict OrderExecutor::check(const StopDivision& order) const {
    return check_division(order.country, order.division);
}

void OrderExecutor::carry_out(const StopDivision& order) {
    // A division that is not moving passes as well, and the reset then changes nothing.
    world_.division_mut(order.division)->movement.reset();
}

// Armies.

Verdict OrderExecutor::check(const CreateArmy& order) const {
    if (Verdict verdict = check_country(order.country); !verdict) {
        return verdict;
    }
    if (!world::has_serial_left(world_.next_army)) {
        return refuse("no identifiers left");
    }
    return {};
}

void OrderExecutor::carry_out(const CreateArmy& order) {
    command::raise_army(world_, order.country);
}

Verdict OrderExecutor::check(const DisbandArmy& order) const {
    return check_army(order.country, order.army);
}

void OrderExecutor::carry_out(const DisbandArmy& order) {
    // The army is erased last. Its divisions and commander must let go of it first, or they would
    // keep the id of an army that is gone, and reassigning such a commander would end in the
    // `stop` of `carry_out` for `AssignCommander`.
    for (military::Division& division : world_.divisions) {
        if (division.army == order.army) {
            division.army.reset();
        }
    }
    relieve_commander(world_, *world_.army_mut(order.army));
    std::erase_if(world_.armies, [&](const command::Army& army) { return army.id == order.army; });
}

Verdict OrderExecutor::check(const AssignToArmy& order) const {
    // Without an army the order takes divisions out of theirs, so there is no capacity to test.
    // Ownership is tested for each division in `carry_out`.
    if (!order.army) {
        return {};
    }
    if (Verdict verdict = check_army(order.country, *order.army); !verdict) {
        return verdict;
    }
    // Divisions already in the army take no new room. If it holds 23 of at most 24, an order
    // naming one member and one outsider adds 1 and passes. Unknown ids are not counted, as
    // `carry_out` refuses them.
    const auto newcomers = std::ranges::count_if(order.divisions, [&](DivisionId id) {
        const military::Division* division = world_.division(id);
        return division && division->army != order.army;
    });
    if (command::army_size(world_, *order.army) + static_cast<u64>(newcomers) >
        command::army_capacity(content_.rules)) {
        return refuse("army is full");
    }
    return {};
}

Verdict OrderExecutor::carry_out(const AssignToArmy& order) {
    for (const DivisionId id : order.divisions) {
        // Each division is tested just before it is assigned, so a bad id ends the order there and
        // the rest of the list is not reached.
        if (Verdict verdict = check_division(order.country, id); !verdict) {
            return verdict;
        }
        world_.division_mut(id)->army = order.army;
    }
    return {};
}

Verdict OrderExecutor::check(const AssignCommander& order) const {
    // This returns either the refusal or, for an order that names no commander, the verdict that
    // passed: such an order only relieves the present one.
    if (Verdict verdict = check_army(order.country, order.army); !verdict || !order.commander) {
        return verdict;
    }
    const command::Commander* commander = world_.commander(*order.commander);
    if (!commander) {
        return refuse("no such commander");
    }
    if (commander->owner != order.country) {
        return refuse("commander serves another country");
    }
    return {};
}

void OrderExecutor::carry_out(const AssignCommander& order) {
    command::Army& army = *world_.army_mut(order.army);
    // The present leader goes first, even when the same commander is named again: his `army` is
    // then empty, the branch below is skipped and the two are simply joined anew.
    relieve_commander(world_, army);
    if (!order.commander) {
        return;
    }
    command::Commander& commander = *world_.commander_mut(*order.commander);
    // A commander leads one army at most, so the one he comes from must lose its reference to him
    // before the new link is written.
    if (commander.army) {
        command::Army* former = world_.army_mut(*commander.army);
        if (!former) {
            stop(concat("commander ", commander.id.value, " leads an army that does not exist"));
        }
        former->commander.reset();
    }
    army.commander = commander.id;
    commander.army = army.id;
}

} // namespace sim::sim
