#include "ai/frontier.hpp"

#include "support/search.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace sim::ai {

namespace {

constexpr u32 NOBODY = std::numeric_limits<u32>::max();

u32 controller_of(const world::ProvinceState& province) {
    return province.controller ? u32{province.controller->value} : NOBODY;
}

// The marks on a province, from the neighbours that it shares a border with.
constexpr u8 UNMARKED = 0;
constexpr u8 FOREIGN = 1; ///< a neighbour is under another country's control
constexpr u8 ENEMY = 2;   ///< and that country is at war with its own

/// What a border between provinces under these controllers makes of either: a province borders
/// a foreign one when both are under control, by different countries. It reads the same from
/// either side, as being at war does.
u8 look(u32 first, u32 second, const WarTable& wars) {
    if (first == second) [[likely]] {
        return UNMARKED;
    }
    if (first == NOBODY || second == NOBODY) {
        return UNMARKED;
    }
    const bool war = wars.at_war(CountryId::from(first), CountryId::from(second));
    return static_cast<u8>(FOREIGN | (war ? ENEMY : UNMARKED));
}

/// The marks of one province from its own steps. A sea province is never part of a frontier.
u8 mark_of(const geo::Geography& geo, std::span<const u32> controllers, ProvinceId province,
           const WarTable& wars) {
    if (!geo.provinces[province].is_land()) {
        return UNMARKED;
    }
    const u32 own = controllers[province.value];
    u8 mark = UNMARKED;
    for (const geo::Step& step : geo.steps[province]) {
        mark |= look(own, controllers[step.to.value], wars);
    }
    return mark;
}

/// A flag for each country that a war in only one of the lists involves.
std::vector<u8> sides_of_changed_wars(std::span<const war::War> before,
                                      std::span<const war::War> after, std::size_t countries) {
    std::vector<u8> sides(countries, 0);
    const auto flag_those_missing = [&](std::span<const war::War> wars,
                                        std::span<const war::War> from) {
        for (const war::War& war : wars) {
            if (!contains(from, war)) {
                for (const CountryId side : {war.attacker, war.defender}) {
                    if (side.value < countries) {
                        sides[side.value] = 1;
                    }
                }
            }
        }
    };
    flag_those_missing(before, after);
    flag_those_missing(after, before);
    return sides;
}

} // namespace

Frontiers::Frontiers(const geo::Geography& geo, const world::WorldState& world,
                     const WarTable& wars) {
    update(geo, world, wars);
}

void Frontiers::update(const geo::Geography& geo, const world::WorldState& world,
                       const WarTable& wars) {
    if (geo_ != &geo || countries_ != world.countries.size() ||
        world.provinces.size() < controllers_.size()) {
        find_all(geo, world, wars);
        return;
    }

    const std::vector<Touched> changed = take_changes(world);
    // Past a few, one look at every border costs less than looking around each of them.
    if (changed.size() > controllers_.size() / 16) {
        find_all(geo, world, wars);
        return;
    }
    mark_again(geo, wars, around(geo, world, changed));
}

std::vector<Frontiers::Touched> Frontiers::take_changes(const world::WorldState& world) {
    // Every province's record is there, as the caller checked.
    const std::span<u32> controllers = controllers_;
    const std::span<const world::ProvinceState> records(world.provinces.begin(),
                                                        world.provinces.end());
    const auto next_change = [&](std::size_t province) {
        // Most days few provinces change hands: blocks of them are passed over with one test.
        constexpr std::size_t BLOCK = 16;
        for (; province + BLOCK <= controllers.size(); province += BLOCK) {
            u32 differences = 0;
            for (std::size_t next = province; next < province + BLOCK; ++next) {
                differences |= controller_of(records[next]) ^ controllers[next];
            }
            if (differences != 0) {
                break;
            }
        }
        while (province < controllers.size() &&
               controller_of(records[province]) == controllers[province]) {
            ++province;
        }
        return province;
    };
    std::vector<Touched> changed;
    for (std::size_t province = next_change(0); province < controllers.size();
         province = next_change(province + 1)) {
        changed.push_back({ProvinceId::from(province), controllers[province], marks_[province]});
        controllers[province] = controller_of(records[province]);
    }
    return changed;
}

std::vector<Frontiers::Touched> Frontiers::around(const geo::Geography& geo,
                                                  const world::WorldState& world,
                                                  std::span<const Touched> changed) {
    // The marks change only around a province that changed hands. Each is looked at once.
    std::vector<Touched> touched;
    const auto touch = [&](const Touched& before) {
        if (std::exchange(touched_[before.province.value], 1) == 0) {
            touched.push_back(before);
        }
    };
    for (const Touched& before : changed) {
        touch(before);
    }
    for (const Touched& before : changed) {
        for (const geo::Step& step : geo.steps[before.province]) {
            touch({step.to, controllers_[step.to.value], marks_[step.to.value]});
        }
    }
    // A war that began or ended changes only the marks of its sides' provinces, on the borders
    // between them.
    if (wars_ != world.wars) {
        const std::vector<u8> sides = sides_of_changed_wars(wars_, world.wars, countries_);
        for (std::size_t province = 0; province < controllers_.size(); ++province) {
            if (const u32 controller = controllers_[province];
                controller < sides.size() && sides[controller] != 0) {
                touch({ProvinceId::from(province), controller, marks_[province]});
            }
        }
        wars_ = world.wars;
    }
    for (const Touched& before : touched) {
        touched_[before.province.value] = 0;
    }
    return touched;
}

void Frontiers::mark_again(const geo::Geography& geo, const WarTable& wars,
                           std::span<const Touched> touched) {
    for (const Touched& before : touched) {
        marks_[before.province.value] = mark_of(geo, controllers_, before.province, wars);
    }
    // Only the frontiers that a province left or joined change, and with them its positions.
    std::vector<u32> reshaped;
    for (const Touched& before : touched) {
        const u32 controller = controllers_[before.province.value];
        const u8 mark = marks_[before.province.value];
        if (controller == before.controller && mark == before.mark) {
            continue;
        }
        move(before);
        if (before.mark != UNMARKED) {
            reshaped.push_back(before.controller);
        }
        if (mark != UNMARKED) {
            reshaped.push_back(controller);
        }
    }
    std::ranges::sort(reshaped);
    const auto [last, end] = std::ranges::unique(reshaped);
    reshaped.erase(last, end);
    for (const u32 country : reshaped) {
        place_all(CountryId::from(country));
    }
}

void Frontiers::move(const Touched& before) {
    const auto by_id = [](const BorderProvince& border) { return border.id; };
    if (before.mark != UNMARKED) {
        std::vector<BorderProvince>& frontier = frontiers_[CountryId::from(before.controller)];
        const auto place = std::ranges::lower_bound(frontier, before.province, {}, by_id);
        frontier.erase(place);
    }
    if (const u8 mark = marks_[before.province.value]; mark != UNMARKED) {
        std::vector<BorderProvince>& frontier =
            frontiers_[CountryId::from(controllers_[before.province.value])];
        const auto place = std::ranges::lower_bound(frontier, before.province, {}, by_id);
        frontier.insert(place, BorderProvince{before.province, (mark & ENEMY) != 0});
    }
}

void Frontiers::place_all(CountryId country) {
    const std::span<const BorderProvince> frontier = frontiers_[country];
    for (std::size_t position = 0; position < frontier.size(); ++position) {
        positions_[frontier[position].id] = static_cast<u32>(position);
    }
}

void Frontiers::find_all(const geo::Geography& geo, const world::WorldState& world,
                         const WarTable& wars) {
    geo_ = &geo;
    wars_ = world.wars;
    countries_ = world.countries.size();
    const std::size_t provinces = geo.provinces.size();
    controllers_.resize(provinces);
    for (std::size_t province = 0; province < provinces; ++province) {
        controllers_[province] = controller_of(world.provinces[ProvinceId::from(province)]);
    }

    // One look at each land border marks both of its provinces, as their own steps would, since
    // neighbours are mutual. A coast marks only its land.
    marks_.assign(provinces, UNMARKED);
    touched_.assign(provinces, 0);
    for (const geo::Border& border : geo.steps.land_borders()) {
        const u32 first = controllers_[border.first.value];
        const u32 second = controllers_[border.second.value];
        if (const u8 mark = look(first, second, wars); mark != UNMARKED) {
            marks_[border.first.value] |= mark;
            marks_[border.second.value] |= mark;
        }
    }
    for (const geo::Border& coast : geo.steps.coasts()) {
        marks_[coast.first.value] |=
            look(controllers_[coast.first.value], controllers_[coast.second.value], wars);
    }
    positions_ = IdList<ProvinceId, u32>(provinces);
    list(countries_);
}

void Frontiers::list(std::size_t countries) {
    if (frontiers_.size() != countries) {
        frontiers_ = IdList<CountryId, std::vector<BorderProvince>>(countries);
    }
    for (std::vector<BorderProvince>& frontier : frontiers_) {
        frontier.clear();
    }
    // Only land is marked, and none that nobody controls.
    for (std::size_t province = 0; province < marks_.size(); ++province) {
        if (const u8 mark = marks_[province]; mark != UNMARKED) {
            frontiers_[CountryId::from(controllers_[province])].push_back(
                BorderProvince{ProvinceId::from(province), (mark & ENEMY) != 0});
        }
    }
    for (std::size_t country = 0; country < countries; ++country) {
        place_all(CountryId::from(country));
    }
}

} // namespace sim::ai
