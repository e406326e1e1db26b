/*
 * Founds the countries of a new world in three steps. `choose_capitals` picks states on the larger
 * landmasses, `divide_states` spreads the countries from there until each state has an owner, and
 * `found_countries` makes a named record for each capital. A country's identifier is its position
 * in `Capitals`, so that order must hold through all the steps. They draw from the generator they
 * are given, so one draw more or less changes everything drawn after it.
 */
#include "worldgen/countries.hpp"

#include "support/names.hpp"
#include "support/text.hpp"
#include "worldgen/expansion.hpp"
#include "worldgen/spread.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace sim::scenario {
namespace {

constexpr std::size_t MIN_HOMELAND = 6; // provinces that a landmass needs to have a capital

constexpr std::size_t TAG_LENGTH = 3;
constexpr u32 LETTERS = 26;

struct Landmass {
    std::vector<StateId> states;
    std::size_t provinces = 0;
};

/// Equal ones stay in their order, which is also that of their states.
std::vector<Landmass> largest_first(const geo::Geography& geo) {
    using LandmassId = Id<Landmass, u32>;
    // Each landmass gets an entry up front, so one without states stays in the list with 0
    // provinces.
    IdList<LandmassId, Landmass> landmasses(geo.landmasses);
    for (const geo::StateGeo& state : geo.states) {
        Landmass& landmass = landmasses[LandmassId{state.landmass}];
        landmass.states.push_back(state.id);
        landmass.provinces += state.provinces.size();
    }
    std::ranges::sort(landmasses, [](const Landmass& a, const Landmass& b) {
        // Swapping the sides of `provinces` alone sorts it downward and the states upward. The
        // sort is not stable, so the states have to settle ties: of two landmasses with 12
        // provinces, the one with the lowest state comes first.
        return std::tie(b.provinces, a.states) < std::tie(a.provinces, b.states);
    });
    return {landmasses.begin(), landmasses.end()};
}

u64 mean_movement(const geo::Geography& geo, const content::Content& content, StateId state) {
    const std::vector<ProvinceId>& provinces = geo.states[state].provinces;
    if (provinces.empty()) {
        stop("a state has no provinces");
    }
    u64 sum = 0;
    for (const ProvinceId province : provinces) {
        sum += content.terrain[geo.provinces[province].terrain].movement;
    }
    // Rounded down: movements of 100, 100 and 150 give 116. The check above keeps the divisor from
    // being 0.
    return sum / provinces.size();
}

/// The lowest country of equally near ones. There is at least one capital.
CountryId nearest_capital(const geo::Geography& geo, const Capitals& capitals, geo::Point point) {
    return std::ranges::min(capitals.ids(), {}, [&](CountryId country) {
        return geo::squared_distance(point, geo.states[capitals[country]].center);
    });
}

/// The ASCII letters of `text`, in upper case, whatever the locale.
std::string capital_letters(std::string_view text) {
    std::string letters;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            letters += c;
        } else if (c >= 'a' && c <= 'z') {
            letters += static_cast<char>(c - 'a' + 'A');
        }
    }
    return letters;
}

// Tags are three capital letters in a sorted set, so those with one initial lie together between
// "AA" and "ZZ" after it. There are 26 * 26 = 676 of them: with 675 taken one is still left.
bool has_tag_left(const std::set<std::string>& used, char initial) {
    const auto taken = std::distance(used.lower_bound(concat(initial, "AA")),
                                     used.upper_bound(concat(initial, "ZZ")));
    return std::cmp_less(taken, LETTERS * LETTERS);
}

} // namespace

Capitals choose_capitals(const geo::Geography& geo, rng::Rng& rng) {
    const std::vector<Landmass> landmasses = largest_first(geo);
    // Landmasses too small for a capital count here too, so their part of the countries asked for
    // is not handed to the others.
    std::size_t total = 0;
    for (const Landmass& landmass : landmasses) {
        total += landmass.provinces;
    }
    Capitals capitals;
    for (const auto& [states, provinces] : landmasses) {
        if (provinces < MIN_HOMELAND) {
            // The list runs from large to small, so none of the rest can qualify either.
            break;
        }
        // With 20 countries asked for, a landmass with 300 of 1000 provinces gets 20 * 300 / 1000
        // = 6. `total` is at least `MIN_HOMELAND` here, so it is not 0.
        const float share = static_cast<float>(provinces) *
                            static_cast<float>(geo.params.countries) / static_cast<float>(total);
        // At most every second state becomes a capital: 9 states allow 4, however large the share.
        const std::size_t count =
            std::min(saturate<std::size_t>(std::round(share)), states.size() / 2);
        // A count of 0 still gives one pick.
        for (const StateId capital :
             mapgen::spread_picks(std::span(states), count, rng, geo.states)) {
            capitals.push_back(capital);
        }
    }
    return capitals;
}

StateOwners divide_states(const geo::Geography& geo, const content::Content& content,
                          const Capitals& capitals, rng::Rng& rng) {
    // Both in percent.
    IdList<CountryId, u64> expansion_strength(capitals.size());
    IdList<StateId, u64> expansion_resistance(geo.states.size());
    for (u64& strength : expansion_strength) {
        // At least 60, so the division by it below is never by 0.
        strength = rng.between(60, 160);
    }
    for (u64& resistance : expansion_resistance) {
        resistance = rng.between(80, 120);
    }

    StateOwners owners = mapgen::expand(
        capitals, geo.states.size(), [&](StateId from, CountryId country, auto step) {
            for (const StateId to : geo.states[from].neighbors) {
                // The cost is that of the state entered, not of the one left. A mean of 100 with a
                // resistance of 120 and a strength of 80 costs 100 * 120 * 100 / 80 = 15000,
                // against 10000 if both were 100.
                const u64 effort = mean_movement(geo, content, to) * expansion_resistance[to];
                step(to, effort * 100 / expansion_strength[country]);
            }
        });
    for (const geo::StateGeo& state : geo.states) {
        // `nearest_capital` takes a minimum over the capitals, which must not be empty.
        if (!owners[state.id] && !capitals.empty()) {
            owners[state.id] = nearest_capital(geo, capitals, state.center);
        }
    }
    return owners;
}

std::string make_tag(std::string_view name, std::set<std::string>& used, rng::Rng& rng) {
    // "Koria" gives "KOR" without a draw if that is free. A name with fewer than three letters
    // always goes on to the loop, and one with none gets the initial X.
    std::string tag = capital_letters(name).substr(0, TAG_LENGTH);
    const char initial = tag.empty() ? 'X' : tag.front();
    // Has to come before the loop, which would never end once all tags with this initial are
    // taken.
    if (!has_tag_left(used, initial)) {
        stop(concat("too many countries begin with ", initial));
    }
    while (tag.size() < TAG_LENGTH || used.contains(tag)) {
        // Two statements, so that the order of the two draws is fixed.
        const auto second = static_cast<char>('A' + rng.below(LETTERS));
        const auto third = static_cast<char>('A' + rng.below(LETTERS));
        tag = {initial, second, third};
    }
    used.insert(tag);
    return tag;
}

world::Color country_color(u32 index, rng::Rng& rng) {
    // Only the fraction of a turn counts. Index 1 gives 0.618 * 6 = 3.708: sector 3, and 0.708 of
    // the way through it.
    const float turns = static_cast<float>(index) * 0.618034F;
    const float hue = (turns - std::trunc(turns)) * 6.0F;
    // Saturation runs from 0.45 to 0.75 and value from 0.6 to 0.9, which keeps out greys and very
    // dark colors.
    const float saturation = rng.next_f32() * 0.3F + 0.45F;
    const float value = rng.next_f32() * 0.3F + 0.6F;

    const float sector = std::floor(hue);
    const float within = hue - sector;
    // A fade of 0 gives the brightest channel and 1 the dimmest: with a saturation of 0.5 and a
    // value of 0.8, about 204 and 102.
    const auto channel = [&](float fade) {
        return saturate<u8>((1.0F - fade * saturation) * value * 255.0F);
    };
    const u8 high = channel(0);
    const u8 low = channel(1);
    const u8 falling = channel(within);
    const u8 rising = channel(1.0F - within);
    // One row for each sixth of the color wheel, starting at red. Neighboring rows agree where
    // they meet, so the hue has no jumps.
    const auto sectors = std::to_array<world::Color>({
        {high, rising, low},
        {falling, high, low},
        {low, high, rising},
        {low, falling, high},
        {rising, low, high},
        {high, low, falling},
    });
    return sectors[saturate<u32>(sector) % sectors.size()];
}

IdList<CountryId, world::Country> found_countries(const geo::Geography& geo,
                                                  const content::Content& content,
                                                  const Capitals& capitals, rng::Rng& rng) {
    // One name generator and one tag set serve the whole loop, which is what keeps names and tags
    // distinct among the countries.
    names::NameGen names;
    std::set<std::string> tags;
    IdList<CountryId, world::Country> countries;
    for (const StateId capital : capitals) {
        world::Country country{
            .id = countries.next_id(),
            .capital = geo.states[capital].seat,
            .economy = economy::Economy::create(content),
            .military = military::Military::create(content),
        };
        // The tag is made from the name, so the name comes first. Both can take a varying number
        // of draws, so reordering these steps would change every later country too.
        country.name = names.country(rng);
        country.tag = make_tag(country.name, tags, rng);
        country.color = country_color(country.id.value, rng);
        countries.push_back(std::move(country));
    }
    return countries;
}

} // namespace sim::scenario
