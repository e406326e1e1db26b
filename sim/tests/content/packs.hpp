#pragma once

// Packs written in a test, and what loading them gives.

#include "content/content.hpp"

#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::content::fixtures {

using File = std::pair<std::string, std::string>;

/// A pack with a manifest of its own. The text of a "pack.toml" among `files` follows the manifest.
PackSource pack(std::string_view id, std::initializer_list<std::string_view> required = {},
                std::initializer_list<File> files = {});

/// A pack that requires the base pack and brings these files.
PackSource mod(std::initializer_list<File> files);

/// The base pack, with some of its files replaced or, where the text is empty, taken out.
PackSource base_with(std::initializer_list<File> files);

/// The text of the error, or "loads".
std::string outcome(const std::vector<PackSource>& packs);

/// Packs, and what loading them must give.
struct Case {
    std::vector<PackSource> packs;
    std::string outcome;
};

/// Checks each case, as one test.
void expect_outcomes(std::initializer_list<Case> cases);

/// The last definition of a list.
const auto& last(const auto& list) {
    return *std::prev(list.end());
}

/// The base pack and the given packs, which must load.
Content load_on_base(std::initializer_list<PackSource> packs);

} // namespace sim::content::fixtures
