#pragma once

#include "support/id.hpp"
#include "support/numbers.hpp"

#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <vector>

namespace sim::mapgen {

/// Lets all claimants spread at once from their `origins` over a graph of `size` places, cheapest
/// way first, and tells who got each place. A place that is offered its lowest cost twice goes to
/// the first offer; places of equal cost make theirs in ascending order.
///
/// `steps(place, claimant, step)` calls `step(neighbor, cost)` for each way onward from `place`.
template <class Claimant, class Place>
IdList<Place, std::optional<Claimant>> expand(const IdList<Claimant, Place>& origins,
                                              std::size_t size, auto steps) {
    // Compared field by field: the cheapest first, then the lowest place, then the first claimant.
    struct Offer {
        u64 total = 0;
        Place place;
        Claimant claimant;

        auto operator<=>(const Offer&) const = default;
    };
    std::priority_queue<Offer, std::vector<Offer>, std::greater<>> offers;
    IdList<Place, u64> best(size, std::numeric_limits<u64>::max());
    const auto offer = [&](u64 total, Place place, Claimant claimant) {
        if (total < best[place]) {
            best[place] = total;
            offers.push({total, place, claimant});
        }
    };
    for (const Claimant claimant : origins.ids()) {
        offer(0, origins[claimant], claimant);
    }

    IdList<Place, std::optional<Claimant>> owners(size);
    while (!offers.empty()) {
        const Offer taken = offers.top();
        offers.pop();
        if (!owners[taken.place]) {
            owners[taken.place] = taken.claimant;
            steps(taken.place, taken.claimant,
                  [&](Place next, u64 cost) { offer(taken.total + cost, next, taken.claimant); });
        }
    }
    return owners;
}

} // namespace sim::mapgen
