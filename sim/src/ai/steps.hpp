#pragma once

// The steps of one country's planning, each in a file of its own. They append to `orders`.

#include "ai/situation.hpp"
#include "model/orders.hpp"

#include <vector>

namespace sim::ai {

using Orders = std::vector<sim::Command>;

/// Spreads the military factories over the lines by the content's weights.
void plan_production(const Situation& situation, const world::Country& country, Orders& orders);

/// Queues one project when the queue runs short.
void plan_construction(const Situation& situation, const world::Country& country, Orders& orders);

inline void plan_economy(const Situation& situation, const world::Country& country,
                         Orders& orders) {
    plan_production(situation, country, orders);
    plan_construction(situation, country, orders);
}

/// Raises one division while there are too few for the frontier. Draws once if there are.
void plan_recruitment(const Situation& situation, const world::Country& country, rng::Rng& rng,
                      Orders& orders);

/// Puts the trained divisions without an army into one, or asks for a new army.
void assign_to_armies(const Situation& situation, const world::Country& country, Orders& orders);

/// Sends idle divisions to the frontier provinces that lack their share.
void plan_defense(const Situation& situation, const world::Country& country, Orders& orders);

/// Sends rested divisions into enemy provinces that are weakly held, or not at all.
void plan_attacks(const Situation& situation, const world::Country& country, Orders& orders);

/// For a country at peace: may declare war on a much weaker neighbour. Always draws once, from the
/// day that wars may begin.
void consider_war(const Situation& situation, const world::Country& country, rng::Rng& rng,
                  Orders& orders);

/// Draws whether something with a chance of `percent` happens.
inline bool happens(rng::Rng& rng, u64 percent) {
    return rng.next_u32() < divide_up<u64>(percent << 32, 100);
}

} // namespace sim::ai
