#pragma once

// What the tests of saving share: stored files, and a map that is quick to generate again.

#include "game/file.hpp"
#include "model/map_params.hpp"
#include "support/text.hpp"

#include <string>
#include <string_view>

namespace sim::fixtures {

/// 51 provinces, 7 states and 2 countries.
inline constexpr mapgen::MapGenParams SMALL_MAP{
    .width = 200, .height = 100, .land_provinces = 40, .sea_provinces = 10, .countries = 4};

/// The bytes of a file stored beside the tests.
inline std::string stored(std::string_view name) {
    return file::read(concat(QUORVEL_TEST_DATA, '/', name)).value();
}

} // namespace sim::fixtures
