#pragma once

// What the tests of saving share: the files stored beside them.

#include "game/file.hpp"
#include "support/text.hpp"

#include <string>
#include <string_view>

namespace sim::fixtures {

/// The bytes of a file stored beside the tests.
inline std::string stored(std::string_view name) {
    return file::read(concat(QUORVEL_TEST_DATA, '/', name)).value();
}

} // namespace sim::fixtures
