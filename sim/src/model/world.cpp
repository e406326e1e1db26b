/*
 * Answers whether two countries are at war and adds new divisions to the world.
 */
#include "model/world.hpp"

#include <algorithm>

namespace sim::world {

bool WorldState::at_war(CountryId a, CountryId b) const {
    // `involves` has to be tested first, as `enemy_of` returns the attacker for an outsider.
    return std::ranges::any_of(
        wars, [=](const war::War& war) { return war.involves(a) && war.enemy_of(a) == b; });
}

DivisionId WorldState::spawn_division(CountryId owner, military::TemplateIndex index,
                                      ProvinceId location, u32 training) {
    military::Military& military = countries[owner].military;
    // Appending the highest serial so far keeps the list sorted. It may also move the list in
    // memory, so pointers to divisions do not outlast this call.
    divisions.push_back({
        .id = {next_division},
        .number = military.raised + 1,
        .template_ = military.templates[index],
        .location = location,
        .training = training,
        .owner = owner,
    });
    ++next_division;
    ++military.raised;
    return divisions.back().id;
}

} // namespace sim::world
