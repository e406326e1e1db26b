/*
 * Colours every province for the chosen map mode and packs the result, with ownership and flags,
 * into two images. `info_images` calls `province_colors`, which picks one function per mode; these
 * go through `color_each`, so their vectors follow the order of `geo.provinces` and can be indexed
 * by province identifier. The population and industry modes first pass over the whole map to find
 * their scale, so a change in one place can recolour others.
 */
#include "views/map_modes.hpp"

#include "support/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace views {
namespace {

using sim::geo::Geography;
using sim::geo::ProvinceGeo;
using sim::world::WorldState;

// Calls `color_of` once per province, in storage order. Callers index the result by identifier, so
// no province may be skipped, not even sea.
template <class ColorOf>
std::vector<Color> color_each(const Geography& geo, ColorOf color_of) {
    std::vector<Color> colors;
    colors.reserve(geo.provinces.size());
    for (const ProvinceGeo& province : geo.provinces) {
        colors.push_back(color_of(province));
    }
    return colors;
}

std::vector<Color> political_colors(const Geography& geo, const WorldState& world) {
    return color_each(geo, [&](const ProvinceGeo& province) {
        // The owner is looked at before the terrain, so an owned province takes its country's
        // colour whether it is land or sea.
        const std::optional<sim::CountryId> owner = world.provinces[province.id].owner;
        if (owner) {
            return world.countries[*owner].color;
        }
        return province.is_land() ? UNOWNED_COLOR : SEA_COLOR;
    });
}

std::vector<Color> state_colors(const Geography& geo) {
    return color_each(geo, [](const ProvinceGeo& province) {
        // Being in a state decides here, not being land: a land province without a state gets the
        // sea colour too.
        return province.state ? state_color(*province.state) : SEA_COLOR;
    });
}

std::vector<Color> terrain_colors(const Geography& geo) {
    return color_each(geo,
                      [](const ProvinceGeo& province) { return terrain_color(province.terrain); });
}

/// The logarithm of people per cell, at least 0: the spread of densities is too wide to show
/// linearly.
double log_density(const ProvinceGeo& province, const WorldState& world) {
    const auto population = static_cast<double>(world.provinces[province.id].population);
    // An area of 0 counts as one cell, which keeps the division defined.
    const double area = std::max(static_cast<double>(province.area), 1.0);
    // Densities below one person per cell are raised to 1, whose logarithm is 0. For example,
    // 20000 people on 200 cells give ln 100, about 4.61.
    return std::log(std::max(population / area, 1.0));
}

/// Scaled between the thinnest and the densest land.
std::vector<Color> population_colors(const Geography& geo, const WorldState& world) {
    // Sea entries stay 0 and are never read, because the colouring below returns before it reaches
    // them.
    std::vector<double> density(geo.provinces.size());
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    for (const ProvinceGeo& province : geo.land_provinces()) {
        const double value = log_density(province, world);
        density[province.id.value] = value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // When all land is equally dense the difference is 0; the tiny floor then makes every province
    // 0 / 1e-9 = 0, the start of the ramp, instead of dividing 0 by 0.
    const double span = std::max(highest - lowest, 1e-9);
    return color_each(geo, [&](const ProvinceGeo& province) {
        if (!province.is_land()) {
            return SEA_COLOR;
        }
        return ramp(static_cast<float>((density[province.id.value] - lowest) / span));
    });
}

/// Scaled to the state with the most factories.
std::vector<Color> industry_colors(const Geography& geo, const WorldState& world) {
    // The maximum runs over states, not provinces, and every province of a state gets the same
    // colour.
    u32 most = 0;
    for (const sim::geo::StateGeo& state : geo.states) {
        most = std::max(most, world.states[state.id].factories());
    }
    const auto scale = static_cast<float>(std::max(most, 1U));
    return color_each(geo, [&](const ProvinceGeo& province) {
        if (!province.state) {
            return SEA_COLOR;
        }
        const u32 count = world.states[*province.state].factories();
        // No factories has a colour of its own, apart from the ramp. If the leading state has 20,
        // one with 5 is drawn at 0.25 and the leader at 1.
        return count == 0 ? NO_FACTORIES_COLOR : ramp(static_cast<float>(count) / scale);
    });
}

/// A player sees the supply of the land it controls only.
std::vector<Color> supply_colors(const Geography& geo, const WorldState& world,
                                 std::optional<sim::CountryId> player) {
    return color_each(geo, [&](const ProvinceGeo& province) {
        if (!province.is_land()) {
            return SEA_COLOR;
        }
        const std::optional<sim::CountryId> controller = world.provinces[province.id].controller;
        // Land that nobody controls is unseen even when there is no player, since it has no
        // controller to show supply for.
        if (!controller || (player && *controller != *player)) {
            return UNSEEN_SUPPLY_COLOR;
        }
        return supply_color(world.supply[province.id]);
    });
}

/// Whom the political mode shows as occupying the province: a controller other than its owner.
std::optional<sim::CountryId> occupier(const sim::world::ProvinceState& province) {
    // The optionals are compared as a whole: a controlled province without an owner counts as
    // occupied, while an owned one without a controller yields none.
    return province.controller != province.owner ? province.controller : std::nullopt;
}

// Red is the lowest byte: (10, 20, 30) gives 10 + 5120 + 1966080 = 1971210. Channels up to 255
// stay below 2^24, so the float in the data image holds the result exactly.
u32 packed(Color color) {
    return color[0] + 256U * color[1] + 65536U * color[2];
}

/// Identifiers count from 1 in the data image, leaving 0 for none.
float plus_one(u32 id) {
    return static_cast<float>(id) + 1.0F;
}

} // namespace

MapMode map_mode(i64 number) {
    // The range is checked on the full number because the cast keeps only the low byte: 257 would
    // otherwise turn into 1, the states mode. The upper bound names the last enumerator and has to
    // move if a mode is added after it.
    return number >= 0 && number <= static_cast<i64>(MapMode::Supply) ? static_cast<MapMode>(number)
                                                                      : MapMode::Political;
}

std::vector<Color> province_colors(const Geography& geo, const WorldState& world, MapMode mode,
                                   std::optional<sim::CountryId> player) {
    switch (mode) {
    case MapMode::Political:
        return political_colors(geo, world);
    case MapMode::States:
        return state_colors(geo);
    case MapMode::Terrain:
        return terrain_colors(geo);
    case MapMode::Population:
        return population_colors(geo, world);
    case MapMode::Industry:
        return industry_colors(geo, world);
    case MapMode::Supply:
        return supply_colors(geo, world, player);
    }
    // Reached only if `mode` holds a value that matches no enumerator.
    return political_colors(geo, world);
}

InfoImages info_images(const Geography& geo, const WorldState& world, MapMode mode, i64 selected,
                       std::optional<sim::CountryId> player) {
    constexpr float LAND = 1;
    constexpr float SELECTED = 2;
    constexpr float OCCUPIED = 4;
    const auto count = static_cast<u32>(geo.provinces.size());
    // Without provinces there is still one row, so the images are never empty. With 2500 provinces
    // there are 3 rows, and the last 572 pixels stay blank.
    const u32 rows = std::max(sim::divide_up(count, INFO_IMAGE_WIDTH), 1U);
    InfoImages images{Image::blank(ImageFormat::RGBA8, INFO_IMAGE_WIDTH, rows),
                      Image::blank(ImageFormat::RGBAF, INFO_IMAGE_WIDTH, rows)};
    const std::vector<Color> colors = province_colors(geo, world, mode, player);
    u8* color_out = images.colors.bytes.data();
    u8* data_out = images.data.bytes.data();
    // Both output pointers move on by one pixel per province, so the identifiers must run from 0
    // upwards without gaps for province i to land on pixel i.
    for (const sim::ProvinceId id : geo.provinces.ids()) {
        const ProvinceGeo& province = geo.provinces[id];
        const Color& color = colors[id.value];
        color_out[0] = color[0];
        color_out[1] = color[1];
        color_out[2] = color[2];
        color_out[3] = 255;
        color_out += bytes_per_pixel(ImageFormat::RGBA8);

        const sim::world::ProvinceState& state = world.provinces[id];
        const std::optional<sim::CountryId> occupied_by =
            mode == MapMode::Political ? occupier(state) : std::nullopt;
        // The flags are distinct powers of two, so their sum can be taken apart again: selected,
        // occupied land is 1 + 2 + 4 = 7 in the political mode and 3 in the others.
        float flags = province.is_land() ? LAND : 0;
        flags += i64{id.value} == selected ? SELECTED : 0;
        flags += occupied_by ? OCCUPIED : 0;
        // Four floats of four bytes each, at offsets 0, 4, 8 and 12. Country 0 is stored as 1,
        // which keeps it apart from a province without an owner.
        put_float(data_out, state.owner ? plus_one(state.owner->value) : 0);
        put_float(data_out + 4, province.state ? plus_one(province.state->value) : 0);
        put_float(data_out + 8, flags);
        put_float(data_out + 12,
                  occupied_by ? static_cast<float>(packed(world.countries[*occupied_by].color))
                              : 0);
        data_out += bytes_per_pixel(ImageFormat::RGBAF);
    }
    return images;
}

} // namespace views
